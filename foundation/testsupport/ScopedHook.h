#pragma once
// Installs a replaceable function (prompt handler, process starter, URL opener, dialog backend,
// engines...) for as long as the guard lives and puts the previous one back when it goes, so a
// failed assertion cannot leave a test's handler behind for the tests after it.
//
//     ScopedHook opener(SetUrlOpener, [&](const QUrl& url) { opened << url; return true; });
#include <utility>

template <typename Value>
class ScopedHook {
public:
    using Setter = Value (*)(Value);

    template <typename Installed>
    ScopedHook(Setter set, Installed&& value) : m_set(set), m_previous(set(Value(std::forward<Installed>(value))))
    {
    }
    ~ScopedHook() { m_set(std::move(m_previous)); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

    // What was installed before the guard.
    const Value& previous() const { return m_previous; }

private:
    Setter m_set;
    Value m_previous;
};

template <typename Value, typename Installed>
ScopedHook(Value (*)(Value), Installed&&) -> ScopedHook<Value>;
