#pragma once
// The one recorder of change notices in tests: hears the notices sent while it lives, in the order
// they go out, and may run a callback at each (to look at what a receiver sees at that moment).
#include "Broadcast.h"

#include <QList>
#include <functional>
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
    void NotifyUpdate(int dbType, int Action, int Id) override
    {
        notices.append({dbType, Action, Id});
        if (onNotice)
            onNotice(notices.last());
    }
    QList<int> types() const
    {
        QList<int> list;
        for (const Notice& n : notices)
            list << n.dbType;
        return list;
    }

    QList<Notice> notices;
    std::function<void(const Notice&)> onNotice;
};
