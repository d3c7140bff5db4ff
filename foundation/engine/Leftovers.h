#pragma once
// Full copies of the database that a killed run left behind (temporary copies, half-made
// archives) are removed by the next run of the same operation. Only files of the exact names the
// operation makes, owned by this user, are touched; a link is never followed nor removed, and a
// file that a running operation holds (LeftoverGuard) is left alone.
#include <QString>
#include <functional>

// Removes each regular file of folder whose whole name matches the pattern, that belongs to this user,
// that no running operation holds and, when given, that isLeftover(path) says is one. Returns how
// many went.
int RemoveLeftovers(const QString& folder, const QString& namePattern,
                    const std::function<bool(const QString&)>& isLeftover = {});

// Marks a file as in use by a running operation (an advisory lock on its open handle), so no other
// run takes it for a leftover; released when the guard or the handle closes.
class LeftoverGuard {
public:
    LeftoverGuard() = default;
    explicit LeftoverGuard(int handle);
    ~LeftoverGuard();
    LeftoverGuard(const LeftoverGuard&) = delete;
    LeftoverGuard& operator=(const LeftoverGuard&) = delete;

private:
    int m_handle = -1;
};
