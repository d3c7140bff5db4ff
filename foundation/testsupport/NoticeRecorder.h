#pragma once
// Hears the change notices sent while it lives, in the order they go out.
#include "Broadcast.h"

#include <QList>
#include <ostream>

struct Notice {
    int dbType, action, id;
    bool operator==(const Notice&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Notice& notice)
{
    return out << "(" << notice.dbType << ", " << notice.action << ", " << notice.id << ")";
}

class NoticeRecorder : public UpdateReceiver {
public:
    NoticeRecorder() { RegisterReceiver(this); }
    void NotifyUpdate(int dbType, int Action, int Id) override { notices.append({dbType, Action, Id}); }
    QList<Notice> notices;
};
