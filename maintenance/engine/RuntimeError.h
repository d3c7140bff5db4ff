#pragma once
// The errors that the old record classes raise to their caller by number, as the runtime they were
// written for did: 5 invalid argument, 6 overflow, 9 subscript out of range, 13 type mismatch.
#include <stdexcept>
#include <string>

class RuntimeError : public std::runtime_error {
public:
    enum : int { InvalidArgument = 5, Overflow = 6, SubscriptOutOfRange = 9, TypeMismatch = 13 };
    RuntimeError(int number, const std::string& what) : std::runtime_error(what), m_number(number) {}
    int number() const { return m_number; }

private:
    int m_number;
};
