#pragma once
// The calculator's state and the one dispatcher every key goes through, apart from any window
// so that it runs headless. A key is named by its Tag ("7", "+", "sqrt", "pv", "cpt", ...).
//
// All arithmetic is in doubles, as a calculator keeps it; the display forms are in CalcNumbers.h.
// A result that is not a finite double shows "error".
#include <QString>
#include <QtGlobal>
#include <optional>

class CalcEngine {
public:
    // The display text after start-up and after C.
    static inline const QString InitialDisplay = QStringLiteral("0.00");
    static inline const QString ErrorDisplay = QStringLiteral("error");

    // The Tag a typed character presses (8 is Backspace, 27 Escape); empty when none.
    static QString MapKey(int charCode);

    void HandleKey(const QString& tag);

    const QString& Display() const { return m_display; }
    // "M" while the memory is not zero.
    const QString& MemoryIndicator() const { return m_memoryIndicator; }

    bool NewEntry() const { return m_newEntry; }
    bool CptMode() const { return m_cptMode; }
    double Accumulator() const { return m_accumulator; }
    const QString& PendingOp() const { return m_pendingOp; }
    double Memory() const { return m_memory; }
    double PV() const { return m_pv; }
    double FV() const { return m_fv; }
    double PMT() const { return m_pmt; }
    double I() const { return m_i; }
    qint32 N() const { return m_n; }

private:
    void EnterDigit(const QString& d);
    void ApplyOperator(const QString& op);
    void FinancialKey(const QString& tag);
    void UnaryKey(const QString& tag);
    void MemoryKey(const QString& tag);
    void Back();
    void ClearEntry();
    void Clear();

    // The display's number; shows "error" and returns nothing when the display holds none.
    std::optional<double> readDisplayOrFail();
    void showError();
    void showResult(double value);
    bool arithmeticPending() const;

    QString m_display = InitialDisplay;
    QString m_memoryIndicator;
    bool m_newEntry = true;
    bool m_cptMode = false;
    double m_accumulator = 0;
    QString m_pendingOp;
    double m_memory = 0;
    double m_pv = 0;
    double m_fv = 0;
    double m_pmt = 0;
    double m_i = 0; // per period, as a fraction (0.005 is 0.5 %)
    qint32 m_n = 0;
};
