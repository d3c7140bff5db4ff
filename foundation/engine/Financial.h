#pragma once
// Time-value-of-money functions with the usual cash-flow sign convention: money received is
// positive, money paid out negative, so a loan taken (pv > 0) has negative payments.
// `type` 0 puts payments at the end of each period, 1 at its start (due at start).
//
// Arguments that admit no answer (no periods, a period outside the term, a payment that never
// retires the loan, a rate that does not converge) give std::nullopt instead of a number.
#include <optional>

namespace Financial {

enum PaymentTiming { EndOfPeriod = 0, StartOfPeriod = 1 };

// Level payment per period that turns pv into fv over nper periods at rate.
std::optional<double> Pmt(double rate, double nper, double pv, double fv = 0, int type = EndOfPeriod);
// Interest part of the payment of period per (1 .. nper).
std::optional<double> IPmt(double rate, double per, double nper, double pv, double fv = 0,
                           int type = EndOfPeriod);
// Principal part of the payment of period per (1 .. nper).
std::optional<double> PPmt(double rate, double per, double nper, double pv, double fv = 0,
                           int type = EndOfPeriod);
// Number of periods (may be fractional) in which payments of pmt turn pv into fv.
std::optional<double> NPer(double rate, double pmt, double pv, double fv = 0, int type = EndOfPeriod);
// Present value of nper payments of pmt and a final value fv.
std::optional<double> PV(double rate, double nper, double pmt, double fv = 0, int type = EndOfPeriod);
// Future value of pv and nper payments of pmt.
std::optional<double> FV(double rate, double nper, double pmt, double pv = 0, int type = EndOfPeriod);
// Rate per period that makes nper payments of pmt turn pv into fv, found by Newton's method
// from guess.
std::optional<double> Rate(double nper, double pmt, double pv, double fv = 0, int type = EndOfPeriod,
                           double guess = 0.1);

} // namespace Financial
