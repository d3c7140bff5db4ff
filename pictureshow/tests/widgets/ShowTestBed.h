#pragma once
// A picture show under test: its own settings file, a temporary folder of small pictures the
// test makes itself, answered messages and dialogs, and no window left open afterwards.
#include "CommonDialogs.h"
#include "Prompt.h"
#include "ShowSettings.h"

#include "SettingsScope.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

// Colour and font dialogs answered from what the test put here; nothing means Cancel.
class ScriptedDialogs : public CommonDialogBackend {
public:
    std::optional<QColor> chooseColor(QWidget*, const QColor& initial, bool) override
    {
        offeredColor = initial;
        return std::exchange(color, std::nullopt);
    }
    std::optional<QFont> chooseFont(QWidget*, const QFont& initial) override
    {
        offeredFont = initial;
        return std::exchange(font, std::nullopt);
    }
    std::optional<QColor> color;
    std::optional<QFont> font;
    QColor offeredColor;
    QFont offeredFont;
};

class ShowTestBed : public ::testing::Test {
protected:
    void SetUp() override
    {
        PictureShowSettings = ShowSettings();
        PictureList.clear();
        FullScreenActive = false;
        m_savedPrompt = SetPromptHandler([this](const PromptRequest& request) {
            prompts.append(request);
            return request.defaultAnswer;
        });
        m_savedDialogs = SetCommonDialogBackend(&dialogs);
    }

    void TearDown() override
    {
        closeAllWindows();
        SetPromptHandler(m_savedPrompt);
        SetCommonDialogBackend(m_savedDialogs);
        PictureList.clear();
        FullScreenActive = false;
    }

    static void closeAllWindows()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A picture of the given size and colour, saved in the format its name's extension gives.
    QString makePicture(const QString& name, int width = 64, int height = 48, QColor color = Qt::darkCyan)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        for (int x = 0; x < width; ++x) // a diagonal stripe, so a grab shows the scaling
            image.setPixelColor(x, (x * height) / std::max(width, 1), Qt::yellow);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        return path;
    }

    // A file with a picture's name and no picture in it.
    QString makeBrokenPicture(const QString& name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is no picture");
        return path;
    }

    template <typename T> static T* topLevel(const char* name)
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String(name) && window->isVisible())
                if (auto* typed = qobject_cast<T*>(window))
                    return typed;
        return nullptr;
    }

    // Saves a grab of the widget when VISTAGLEN_GRABS names a folder, for a look by eye.
    static void grab(QWidget* widget, const QString& name)
    {
        const QString dir = qEnvironmentVariable("VISTAGLEN_GRABS");
        if (!dir.isEmpty())
            widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    SettingsScope settings;
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    QList<PromptRequest> prompts;

private:
    PromptHandler m_savedPrompt;
    CommonDialogBackend* m_savedDialogs = nullptr;
};
