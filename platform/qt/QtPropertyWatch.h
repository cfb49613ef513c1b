// Emits the notify signals of an object's properties whose values changed since it last looked,
// whichever way they were changed: for objects whose values can also be written underneath them.
#pragma once

#include <QObject>
#include <QVariant>

#include <vector>

#pragma GCC visibility push(default)

class TQtPropertyWatch {
public:
    // Takes the values of the properties that object's own class declares with a notify signal
    // (not those of its bases), as they are now.
    explicit TQtPropertyWatch(const QObject* object);

    // Emits the notify signal of each property whose value now differs from the one last seen,
    // in the order the properties are declared; each value is read when its turn comes, so a
    // handler that writes another property is announced with what it wrote.
    void Announce(QObject* object);

private:
    struct TWatched {
        int Property;
        QVariant Seen;
    };
    std::vector<TWatched> watched_;
    bool announcing_ = false;
    bool again_ = false;
};

#pragma GCC visibility pop
