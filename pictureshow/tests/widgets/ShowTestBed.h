#pragma once
// A picture show under test: its own settings file, a temporary folder of small pictures the
// test makes itself, answered messages and dialogs, and no window left open afterwards.
#include "CommonDialogs.h"
#include "Prompt.h"
#include "ShowSettings.h"

#include "SettingsScope.h"

#include <QApplication>
#include <QColor>
#include <QFile>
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

    // An enhanced metafile of width x height device pixels, written record by record: a red
    // rectangle inset by a tenth of the size, with a blue ellipse in its middle. Cut to its first
    // keepBytes bytes when that is given, for a damaged file.
    QString makeMetafile(const QString& name, int width = 200, int height = 100, int keepBytes = -1)
    {
        QByteArray bytes;
        const auto u32 = [&bytes](quint32 v) {
            for (int i = 0; i < 4; ++i)
                bytes.append(char((v >> (8 * i)) & 0xff));
        };
        const auto u16 = [&bytes](quint16 v) {
            bytes.append(char(v & 0xff));
            bytes.append(char(v >> 8));
        };
        const auto rect = [&u32](int l, int t, int r, int b) {
            for (const int v : {l, t, r, b})
                u32(quint32(v));
        };
        // EMR_HEADER: bounds in device pixels, frame in hundredths of a millimetre at 96 dpi.
        u32(1);
        u32(88);
        rect(0, 0, width - 1, height - 1);
        rect(0, 0, width * 2540 / 96, height * 2540 / 96);
        u32(0x464D4520); // " EMF"
        u32(0x10000);
        const int sizeAt = int(bytes.size());
        u32(0);  // the file's size, set below
        u32(8);  // records
        u16(3);  // handles: the reserved one and two brushes
        u16(0);
        u32(0);
        u32(0);
        u32(0);
        u32(1024);
        u32(768);
        u32(271);
        u32(203);
        const auto brush = [&](quint32 handle, quint32 colorRef) {
            u32(39); // EMR_CREATEBRUSHINDIRECT, solid
            u32(24);
            u32(handle);
            u32(0);
            u32(colorRef);
            u32(0);
            u32(37); // EMR_SELECTOBJECT
            u32(12);
            u32(handle);
        };
        brush(1, 0x000000FF);
        u32(43); // EMR_RECTANGLE
        u32(24);
        rect(width / 10, height / 10, width - width / 10, height - height / 10);
        brush(2, 0x00FF0000);
        u32(42); // EMR_ELLIPSE
        u32(24);
        rect(width * 2 / 5, height * 2 / 5, width * 3 / 5, height * 3 / 5);
        u32(14); // EMR_EOF
        u32(20);
        u32(0);
        u32(16);
        u32(20);
        const quint32 size = quint32(bytes.size());
        for (int i = 0; i < 4; ++i)
            bytes[sizeAt + i] = char((size >> (8 * i)) & 0xff);
        if (keepBytes >= 0)
            bytes.truncate(keepBytes);
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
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
