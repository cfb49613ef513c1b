// What the tests of both Qt front ends share: the warnings Qt prints while a test looks, the
// notify signals a write fires, and the ruler's decimal separator for the length of a scope.
#pragma once

#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QtGlobal>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SysUtils.h"

// The warnings Qt prints while it lives.
class TWarnings {
public:
    TWarnings() : previous_(qInstallMessageHandler(&TWarnings::Handle)) { current_ = this; }
    ~TWarnings() {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    TWarnings(const TWarnings&) = delete;
    TWarnings& operator=(const TWarnings&) = delete;
    const std::vector<QString>& Seen() const { return seen_; }
    // How many warnings hold all of the parts.
    int Count(const std::vector<QString>& parts) const {
        int count = 0;
        for (const QString& line : seen_) {
            bool all = true;
            for (const QString& part : parts) all = all && line.contains(part);
            count += all ? 1 : 0;
        }
        return count;
    }
    // Whether one warning holds all of the parts.
    bool Any(const std::vector<QString>& parts) const { return Count(parts) > 0; }
    std::string First() const { return seen_.empty() ? "no warning" : seen_.front().toStdString(); }

private:
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (current_ != nullptr && type == QtWarningMsg) current_->seen_.push_back(message);
    }
    static inline TWarnings* current_ = nullptr;
    QtMessageHandler previous_;
    std::vector<QString> seen_;
};

// The ruler writes its numbers with the decimal separator it is given, the locale's by default.
class SeparatorScope {
public:
    explicit SeparatorScope(char separator) : saved_(DecimalSeparator()) { SetDecimalSeparator(separator); }
    ~SeparatorScope() { SetDecimalSeparator(saved_); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    char saved_;
};

// The notify signals of a front end's own properties (not its Qt base class's) that fired, by
// property name.
class TNotified {
public:
    explicit TNotified(QObject& object) {
        const QMetaObject& meta = *object.metaObject();
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            spies_[meta.property(i).name()] = std::make_unique<QSignalSpy>(&object, meta.property(i).notifySignal());
        }
    }
    std::map<std::string, qsizetype> Fired() const {
        std::map<std::string, qsizetype> fired;
        for (const auto& [name, spy] : spies_)
            if (spy->count() > 0) fired[name] = spy->count();
        return fired;
    }

private:
    std::map<std::string, std::unique_ptr<QSignalSpy>> spies_;
};
