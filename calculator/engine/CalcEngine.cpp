#include "CalcEngine.h"

#include "CalcNumbers.h"
#include "Tvm.h"

#include <cmath>

namespace {

bool isDigitTag(const QString& t)
{
    return t.size() == 1 && ((t[0] >= u'0' && t[0] <= u'9') || t[0] == u'.');
}

bool isOneOf(const QString& t, std::initializer_list<const char*> tags)
{
    for (const char* tag : tags)
        if (t == QLatin1String(tag))
            return true;
    return false;
}

// Nearest whole number, halves to even (359.5 gives 360, 358.5 gives 358); nothing when it
// does not fit a 32-bit integer.
std::optional<qint32> roundToPeriods(double value)
{
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    if (!std::isfinite(rounded) || rounded < -2147483648.0 || rounded > 2147483647.0)
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

} // namespace

QString CalcEngine::MapKey(int charCode)
{
    struct Mapping {
        int code;
        const char* tag;
    };
    static constexpr Mapping letters[] = {
        {8, "back"},  {27, "c"},     {'C', "ce"},  {'F', "fv"}, {'f', "fv"},   {'I', "i/12"}, {'M', "pmt"},
        {'m', "pmt"}, {'N', "nx12"}, {'P', "pv"},  {'p', "pv"}, {'R', "sqrt"}, {'r', "sqrt"}, {'X', "1/x"},
        {'x', "1/x"}, {'\\', "+/-"}, {'c', "cpt"}, {'i', "i"},  {'n', "n"},
    };
    for (const Mapping& m : letters)
        if (m.code == charCode)
            return QLatin1String(m.tag);
    // Digits, the point and the operators press the key of the same name.
    if ((charCode >= '0' && charCode <= '9') ||
        (charCode > 0 && charCode < 128 && QByteArrayView("%*+-./=").contains(char(charCode))))
        return QString(QChar(charCode));
    return {};
}

void CalcEngine::HandleKey(const QString& t)
{
    if (isDigitTag(t))
        EnterDigit(t);
    else if (isOneOf(t, {"+/-", "sqrt", "%", "1/x"}))
        UnaryKey(t);
    else if (isOneOf(t, {"+", "-", "*", "/", "="}))
        ApplyOperator(t);
    else if (isOneOf(t, {"mc", "mr", "m-", "m+"}))
        MemoryKey(t);
    else if (isOneOf(t, {"pv", "fv", "n", "i", "pmt", "nx12", "i/12"}))
        FinancialKey(t);
    else if (t == u"back")
        Back();
    else if (t == u"ce")
        ClearEntry();
    else if (t == u"c")
        Clear();

    // CPT applies to the next key only; a second CPT cancels it.
    m_cptMode = t == u"cpt" ? !m_cptMode : false;
}

void CalcEngine::EnterDigit(const QString& d)
{
    QString s = m_newEntry ? QString() : m_display;
    m_newEntry = false;
    if (d != u"." || !s.contains(u'.'))
        s += d;
    m_display = s;
}

bool CalcEngine::arithmeticPending() const
{
    return isOneOf(m_pendingOp, {"+", "-", "*", "/"});
}

std::optional<double> CalcEngine::readDisplayOrFail()
{
    const auto value = calc::ReadNumber(m_display);
    if (!value)
        showError();
    return value;
}

void CalcEngine::showError()
{
    m_display = ErrorDisplay;
    // The next digit replaces the word instead of extending it.
    m_newEntry = true;
}

void CalcEngine::showResult(double value)
{
    m_display = calc::FormatGeneral(value);
}

void CalcEngine::UnaryKey(const QString& t)
{
    // The whole displayed number counts, thousands separators and all ("1,234.50" is 1234.5).
    const auto x = readDisplayOrFail();
    if (!x)
        return;
    if (t == u"sqrt") {
        if (*x < 0)
            showError();
        else
            showResult(std::sqrt(*x));
        m_newEntry = true;
        return;
    }

    double r = 0;
    if (t == u"+/-") {
        r = -*x;
    } else if (t == u"%") {
        // With + or - pending the percent is of the left operand: 200 + 10 % is 200 + 20.
        const bool ofAccumulator = m_pendingOp == u"+" || m_pendingOp == u"-";
        r = ofAccumulator ? m_accumulator * *x * 0.01 : *x * 0.01;
    } else {
        if (*x == 0) {
            showError();
            return;
        }
        r = 1 / *x;
    }
    if (!std::isfinite(r)) {
        showError();
        return;
    }
    showResult(r);
    // While an operator waits, the display holds its right operand and the accumulator its
    // left one, which the key must not replace; otherwise the display is the result itself.
    if (!arithmeticPending())
        m_accumulator = r;
}

void CalcEngine::ApplyOperator(const QString& op)
{
    double r = 0;
    if (m_pendingOp == u"=") {
        // After "=" the display still shows the result, or a number entered since, which starts
        // a new calculation. The accumulator keeps the digits the display form leaves out.
        if (m_display == calc::FormatGeneral(m_accumulator)) {
            r = m_accumulator;
        } else {
            const auto x = readDisplayOrFail();
            if (!x)
                return;
            r = *x;
        }
    } else {
        const auto x = readDisplayOrFail();
        if (!x)
            return;
        if (m_pendingOp == u"+") {
            r = m_accumulator + *x;
        } else if (m_pendingOp == u"-") {
            r = m_accumulator - *x;
        } else if (m_pendingOp == u"*") {
            r = m_accumulator * *x;
        } else if (m_pendingOp == u"/") {
            if (*x == 0) {
                // The accumulator and "/" stay, so the next number can be divided again.
                showError();
                return;
            }
            r = m_accumulator / *x;
        } else {
            r = *x;
        }
    }
    if (!std::isfinite(r)) {
        showError();
        return;
    }
    showResult(r);
    m_accumulator = r;
    m_pendingOp = op;
    m_newEntry = true;
}

void CalcEngine::MemoryKey(const QString& t)
{
    if (t == u"mc") {
        m_memory = 0;
    } else if (t == u"mr") {
        showResult(m_memory);
    } else {
        const auto x = readDisplayOrFail();
        if (!x)
            return;
        const double r = t == u"m+" ? *x + m_memory : m_memory - *x;
        if (!std::isfinite(r)) {
            showError();
            return;
        }
        m_memory = r;
    }
    m_memoryIndicator = m_memory != 0 ? QStringLiteral("M") : QString();
}

void CalcEngine::FinancialKey(const QString& t)
{
    enum class Form { Money, Plain, Percent };
    std::optional<double> value;
    Form form = Form::Money;
    // Each branch computes into locals: a failure leaves every register as it was.
    if (!m_cptMode) {
        const auto x = readDisplayOrFail();
        if (!x)
            return;
        if (t == u"n" || t == u"nx12") {
            const auto periods = roundToPeriods(t == u"n" ? *x : *x * 12);
            if (!periods) {
                showError();
                return;
            }
            m_n = *periods;
            value = m_n;
            form = Form::Plain;
        } else if (t == u"i" || t == u"i/12") {
            m_i = t == u"i" ? *x * 0.01 : *x / 12 * 0.01;
            value = m_i;
            form = Form::Percent;
        } else {
            (t == u"pv" ? m_pv : t == u"fv" ? m_fv : m_pmt) = *x;
            value = *x;
        }
    } else {
        if (t == u"pv") {
            value = tvm::PresentValue(m_i, m_n, m_pmt, m_fv);
        } else if (t == u"fv") {
            value = tvm::FutureValue(m_i, m_n, m_pmt, m_pv);
        } else if (t == u"pmt") {
            value = tvm::Payment(m_i, m_n, m_pv, m_fv);
        } else if (t == u"n") {
            form = Form::Plain;
            if (const auto periods = tvm::Periods(m_i, m_pmt, m_pv, m_fv))
                if (const auto whole = roundToPeriods(*periods))
                    value = *whole;
        } else if (t == u"i") {
            form = Form::Percent;
            value = tvm::Rate(m_n, m_pmt, m_pv, m_fv);
        } else {
            return; // n*12 and i%/12 compute nothing
        }
        if (!value) {
            showError();
            return;
        }
        if (t == u"pv")
            m_pv = *value;
        else if (t == u"fv")
            m_fv = *value;
        else if (t == u"pmt")
            m_pmt = *value;
        else if (t == u"n")
            m_n = static_cast<qint32>(*value);
        else
            m_i = *value;
    }

    switch (form) {
    case Form::Money:
        m_display = calc::FormatMoney(*value);
        break;
    case Form::Plain:
        m_display = calc::FormatGeneral(*value);
        break;
    case Form::Percent:
        m_display = calc::FormatTwoDecimals(*value * 100);
        break;
    }
    // The accumulator takes the register's own value: for i the fraction, not the percent shown.
    m_accumulator = *value;
    m_pendingOp = t;
    m_newEntry = true;
}

void CalcEngine::Back()
{
    if (m_newEntry)
        return;
    if (m_display.size() <= 1) {
        m_display = QStringLiteral("0");
        m_newEntry = true;
    } else {
        m_display.chop(1);
    }
}

void CalcEngine::ClearEntry()
{
    if (m_accumulator != 0) {
        showResult(m_accumulator);
    } else {
        m_display = InitialDisplay;
        m_newEntry = true;
    }
    m_pendingOp.clear();
}

void CalcEngine::Clear()
{
    m_accumulator = 0;
    m_newEntry = true;
    m_pendingOp.clear();
    m_display = InitialDisplay;
    m_pv = m_fv = m_i = m_pmt = 0;
    m_n = 0;
}
