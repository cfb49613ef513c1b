/*
 * Keeps the viewer's state between runs in an INI file: window, unit, zoom, recent files and the
 * marks made on each image. Values are stored as text wherever their spelling is checked, and a
 * reader that finds nonsense reports it, drops it and gives a default, so the same complaint does
 * not come back. Each image has a group of its own, found by a digest of its path and used only
 * while the file's size and time still match. imageMemory reads such a group and fits it to the
 * image, rememberImage replaces it, and forgetOldestImages keeps their number down. Both
 * constructors check the file before any value is read.
 */
#include "Viewer/ViewerSettings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "Viewer/ImageView.h"

namespace {

QString tr(const char* text) { return QCoreApplication::translate("ViewerSettings", text); }

// QSettings makes the part before the slash the section, so "view/unit" is the key unit under
// [view].
const QString kGeometry = QStringLiteral("window/geometry");
const QString kUnit = QStringLiteral("view/unit");
const QString kZoom = QStringLiteral("view/zoom");
const QString kLastFolder = QStringLiteral("files/lastFolder");
const QString kRecent = QStringLiteral("files/recent");
const QString kImages = QStringLiteral("images");
const QString kFit = QStringLiteral("fit");

// Values as the file spells them, so that a value some other program stored with a type of its
// own is nonsense here rather than converted.
std::optional<QString> textOf(const QVariant& value) {
    // QSettings reads an unquoted comma as a list, so a zoom written as 1,5 arrives as a list of
    // strings and is refused here. A missing value is refused as well.
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

std::optional<double> finiteNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<qint64> wholeNumber(const QVariant& value) {
    bool ok = false;
    const std::optional<QString> text = textOf(value);
    // ok stays false when there is no text, so a missing value and a misspelt one both give an
    // empty result.
    const qint64 number = text ? text->trimmed().toLongLong(&ok) : 0;
    if (!ok) return std::nullopt;
    return number;
}

const QRegularExpression& blanks() {
    static const QRegularExpression pattern(QStringLiteral("\\s+"));
    return pattern;
}

// A shown value, short enough for one line of a message.
QString quoted(const QVariant& value) {
    // A value that is not text is shown by the name of its type, such as 'QStringList'.
    const QString text = value.typeId() == QMetaType::QString ? value.toString() : QString::fromLatin1(value.typeName());
    return QLatin1Char('\'') + text.left(40) + QLatin1Char('\'');
}

// The settings are written as UTF-8 text; QSettings reads bytes that are not as lines of nothing.
bool isText(const QString& path) {
    QFile file(path);
    // No file yet is the normal first run, not an error.
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder does its work only when its result becomes a QString, so this has to come before
    // hasError is asked.
    const QString text = utf8(bytes);
    // A zero byte is valid UTF-8, so it needs a test of its own.
    return !utf8.hasError() && !bytes.contains('\0');
}

}  // namespace

// =============================================================================================
// One image's marks

bool ImageMemory::operator==(const ImageMemory& other) const {
    // Guides are compared in order: the same pixels in another order count as a difference.
    // Passing both ends of both lists makes lists of different length unequal instead of reading
    // past the shorter one.
    return std::equal(horizontalGuides.cbegin(), horizontalGuides.cend(), other.horizontalGuides.cbegin(),
                      other.horizontalGuides.cend()) &&
           std::equal(verticalGuides.cbegin(), verticalGuides.cend(), other.verticalGuides.cbegin(),
                      other.verticalGuides.cend()) &&
           origin == other.origin && scale == other.scale;
}

bool ImageMemory::isDefault() const {
    // rememberImage stores nothing for such a memory, so a new kind of mark has to be tested here
    // too or it would be lost when it is the only one.
    return horizontalGuides.isEmpty() && verticalGuides.isEmpty() && origin.isNull() && !scale;
}

// Returns a copy with the marks that this image can hold and leaves the original alone. Each mark
// dropped adds a line to problems, which may be null when nobody wants to know.
ImageMemory ImageMemory::fittedTo(QSize imageSize, QStringList* problems) const {
    const auto complain = [problems](const QString& what) {
        if (problems != nullptr) problems->append(what);
    };
    ImageMemory fitted;
    const auto keepInside = [&](const QList<int>& guides, int length, const QString& what) {
        QList<int> kept;
        for (const int at : guides) {
            // Both edges count as inside, since guides lie between pixels as well as on the
            // border: at a height of 600, a guide at 600 stays and one at 601 goes.
            if (at >= 0 && at <= length) {
                kept.append(at);
            } else {
                complain(tr("a %1 guide at %2 lies outside the image (0 to %3); dropped").arg(what).arg(at).arg(length));
            }
        }
        return kept;
    };
    // A horizontal guide is placed by its row, so the height limits it, and the width limits a
    // vertical one.
    fitted.horizontalGuides = keepInside(horizontalGuides, imageSize.height(), tr("horizontal"));
    fitted.verticalGuides = keepInside(verticalGuides, imageSize.width(), tr("vertical"));

    // The origin is kept or dropped as a whole: one coordinate outside puts both back to 0.
    const bool originOn = std::isfinite(origin.x()) && std::isfinite(origin.y()) && origin.x() >= 0 &&
                          origin.y() >= 0 && origin.x() <= imageSize.width() && origin.y() <= imageSize.height();
    if (originOn) {
        fitted.origin = origin;
    } else {
        complain(tr("the origin lies outside the image; back at its corner"));
    }

    if (scale) {
        if (usableScale(*scale)) {
            // The name is stored without outer blanks, so the result can differ from the original
            // without any problem being reported.
            fitted.scale = Scale{scale->unit.trimmed(), scale->pixelsPerUnit};
        } else {
            complain(tr("the scale needs a unit of at most %1 characters and a number of pixels a unit the rulers can draw; dropped").arg(kMaxScaleUnitLength));
        }
    }
    return fitted;
}

// =============================================================================================
// The settings file

ViewerSettings::ViewerSettings(std::function<void(const QString&)> report)
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zelk"), QStringLiteral("zelk-viewer")),
      report_(std::move(report)) {
    // Runs last, when both the settings and the report function it uses are in place.
    checkReadable();
}

ViewerSettings::ViewerSettings(const QString& fileName, std::function<void(const QString&)> report)
    : settings_(fileName, QSettings::IniFormat), report_(std::move(report)) {
    checkReadable();
}

void ViewerSettings::checkReadable() {
    // Filled in first, because the rest of the class calls report_ without testing it.
    if (!report_) report_ = [](const QString& message) { std::cerr << "zelk-viewer: " << message.toStdString() << '\n'; };
    // QSettings parses an INI file's sections as their keys are first asked for, and then looks
    // only in the nearest section before the key: a "[view\panel]" hides "[view]"'s keys until a
    // save parses everything. Reading it all now makes the viewer see what it will write back.
    settings_.allKeys();
    const QFileInfo file(settings_.fileName());
    // A folder of that name or a file without read permission counts as unreadable; a missing file
    // does not.
    const bool unreadable = file.exists() && !(file.isFile() && file.isReadable());
    if (unreadable || settings_.status() != QSettings::NoError || !isText(settings_.fileName())) {
        report_(tr("cannot read the settings in %1; starting from the defaults").arg(settings_.fileName()));
        // Whatever could be parsed of it is not to be trusted either.
        settings_.clear();
    }
}

void ViewerSettings::complain(const QString& what) const {
    report_(tr("settings in %1: %2").arg(settings_.fileName(), what));
}

// With nothing stored the result is an empty array.
QByteArray ViewerSettings::geometry() const { return settings_.value(kGeometry).toByteArray(); }

void ViewerSettings::setGeometry(const QByteArray& geometry) { settings_.setValue(kGeometry, geometry); }

void ViewerSettings::forgetGeometry() {
    complain(tr("the window's place and size fit no screen; forgotten"));
    settings_.remove(kGeometry);
}

ViewerUnit ViewerSettings::unit() const {
    const QVariant value = settings_.value(kUnit);
    ViewerUnit unit = ViewerUnit::Pixels;
    // A missing value is the normal case before a first save, so it gives pixels without a
    // complaint.
    if (!value.isValid()) return unit;
    const std::optional<QString> text = textOf(value);
    if (!text || !unitFromText(*text, &unit)) {
        complain(tr("the unit %1 is none the viewer knows; using pixels").arg(quoted(value)));
        // With the bad value gone, the next call finds none and returns pixels quietly. The other
        // readers that complain drop their value for the same reason.
        settings_.remove(kUnit);
        return ViewerUnit::Pixels;
    }
    return unit;
}

// The symbol is stored and not the name, because names are translated and would not be read back
// after a change of language.
void ViewerSettings::setUnit(ViewerUnit unit) { settings_.setValue(kUnit, unitSymbol(unit)); }

ZoomMode ViewerSettings::zoomMode() const {
    const QVariant value = settings_.value(kZoom);
    if (!value.isValid()) return {};
    const std::optional<QString> text = textOf(value);
    // The level of 1 is only a filler here, as fit decides the zoom.
    if (text && text->trimmed().compare(kFit, Qt::CaseInsensitive) == 0) return ZoomMode{true, 1.0};
    const std::optional<double> level = text ? finiteNumber(*text) : std::nullopt;
    // Both limits are themselves allowed. Text that is no number leaves level empty and takes the
    // same way out.
    if (!level || *level < ImageView::kMinZoom || *level > ImageView::kMaxZoom) {
        complain(tr("the zoom %1 is neither fit nor a zoom from %2 to %3; using 1")
                     .arg(quoted(value))
                     .arg(ImageView::kMinZoom)
                     .arg(ImageView::kMaxZoom));
        settings_.remove(kZoom);
        return {};
    }
    return ZoomMode{false, *level};
}

void ViewerSettings::setZoomMode(ZoomMode mode) {
    // Seventeen digits bring a double back exactly as it was. Choosing fit replaces the number, so
    // the last level is not kept beside it.
    settings_.setValue(kZoom, mode.fit ? kFit : QString::number(mode.level, 'g', 17));
}

QString ViewerSettings::lastFolder() const {
    const QVariant value = settings_.value(kLastFolder);
    if (!value.isValid()) return {};
    const std::optional<QString> text = textOf(value);
    if (!text) {
        complain(tr("the last folder %1 is no folder's name; forgotten").arg(quoted(value)));
        settings_.remove(kLastFolder);
        return {};
    }
    // A folder that is not there now gives an empty text, but its entry stays, so one on a drive
    // that is plugged in again is found later.
    return QFileInfo(*text).isDir() ? *text : QString();
}

void ViewerSettings::setLastFolder(const QString& folder) { settings_.setValue(kLastFolder, folder); }

QStringList ViewerSettings::recentFiles() const {
    QStringList files;
    // One file is kept as a plain value, several as a list.
    for (const QString& path : settings_.value(kRecent).toStringList()) {
        const QFileInfo file(path);
        // Files that have gone are left out of the result, and so are relative paths and repeats.
        // Reading does not change the stored list.
        if (file.isAbsolute() && file.isFile() && !files.contains(path)) files.append(path);
        // Tested after each path, so the disk is not asked about more files once the list is full.
        if (files.size() == kMaxRecentFiles) break;
    }
    return files;
}

void ViewerSettings::addRecentFile(const QString& path) {
    // Made absolute so that one file opened by two relative paths is still the same entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    // Taken out before it goes to the front: adding c to a, b, c gives c, a, b. Because
    // recentFiles has filtered the list, this save also drops the files that are gone.
    files.removeAll(absolute);
    files.prepend(absolute);
    settings_.setValue(kRecent, files.mid(0, kMaxRecentFiles));
}

void ViewerSettings::removeRecentFile(const QString& path) {
    QStringList files = recentFiles();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    settings_.setValue(kRecent, files);
}

void ViewerSettings::clearRecentFiles() { settings_.remove(kRecent); }

// =============================================================================================
// Images

QString ViewerSettings::imageGroup(const QString& absolutePath) {
    // A path holds characters that the file's keys cannot; its digest holds none.
    return kImages + QLatin1Char('/') +
           QString::fromLatin1(QCryptographicHash::hash(absolutePath.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Gives the marks kept for an image, or none if it has no group or has changed since. Besides
// reading, it stamps the group as used and, after a problem, writes the corrected marks back.
ImageMemory ViewerSettings::imageMemory(const QString& path, QSize imageSize) {
    const QFileInfo file(path);
    const QString group = imageGroup(file.absoluteFilePath());
    settings_.beginGroup(group);
    if (settings_.childKeys().isEmpty()) {
        settings_.endGroup();
        return {};
    }
    // A missing or misspelt entry gives an empty value, which equals nothing here. Any difference
    // means the file was replaced or edited, and marks placed on the old picture may not belong on
    // the new one.
    const bool same = textOf(settings_.value("path")) == file.absoluteFilePath() &&
                      wholeNumber(settings_.value("size")) == file.size() &&
                      wholeNumber(settings_.value("modified")) == file.lastModified().toMSecsSinceEpoch();
    if (!same) {
        // The group is closed first because its name is a full one; inside the open group the
        // removal would look for it one level deeper and find nothing.
        settings_.endGroup();
        settings_.remove(group);
        return {};
    }

    // Collects what reading and fitting find, to be reported together once the group is closed.
    QStringList problems;
    ImageMemory memory;
    // Bad words are dropped one by one: "10 x 20" gives 10 and 20 and one problem. A missing key
    // is simply no guides, while a value of another type is one problem and no guides.
    const auto readGuides = [&](const char* key) {
        QList<int> guides;
        const QVariant value = settings_.value(QLatin1String(key));
        if (!value.isValid()) return guides;
        const std::optional<QString> text = textOf(value);
        for (const QString& word : text ? text->split(blanks(), Qt::SkipEmptyParts) : QStringList()) {
            bool ok = false;
            const int at = word.toInt(&ok);
            if (ok) guides.append(at);
            else problems << tr("%1 holds %2, not a pixel; dropped").arg(QLatin1String(key), quoted(word));
        }
        if (!text) problems << tr("%1 is %2, not a list of pixels; dropped").arg(QLatin1String(key), quoted(value));
        return guides;
    };
    memory.horizontalGuides = readGuides("horizontalGuides");
    memory.verticalGuides = readGuides("verticalGuides");

    if (const QVariant value = settings_.value("origin"); value.isValid()) {
        const std::optional<QString> text = textOf(value);
        const QStringList words = text ? text->split(blanks(), Qt::SkipEmptyParts) : QStringList();
        const std::optional<double> x = words.size() == 2 ? finiteNumber(words[0]) : std::nullopt;
        const std::optional<double> y = words.size() == 2 ? finiteNumber(words[1]) : std::nullopt;
        // Needs exactly two finite numbers; otherwise the origin stays at 0, 0.
        if (x && y) memory.origin = QPointF(*x, *y);
        else problems << tr("the origin %1 is not two numbers; back at the corner").arg(quoted(value));
    }

    const QVariant unit = settings_.value("scaleUnit");
    const QVariant pixels = settings_.value("pixelsPerUnit");
    // One of the two keys is enough to try for a scale. The missing half becomes an empty name or
    // 0 pixels, so a damaged pair is reported and not silently ignored.
    if (unit.isValid() || pixels.isValid()) {
        const std::optional<QString> unitText = textOf(unit);
        const std::optional<QString> pixelsText = textOf(pixels);
        const std::optional<double> perUnit = pixelsText ? finiteNumber(*pixelsText) : std::nullopt;
        // An unusable scale is left for fittedTo to name.
        memory.scale = ImageMemory::Scale{unitText.value_or(QString()), perUnit.value_or(0.0)};
    }
    // Stored as text even though it is a number: until the file is read again, QSettings hands
    // back the type it was given, and wholeNumber accepts only text. Opening an image thus keeps
    // its marks from being the next to be forgotten.
    settings_.setValue("used", QString::number(QDateTime::currentMSecsSinceEpoch()));
    settings_.endGroup();

    // Done after the group is closed, since rememberImage below names its group in full.
    memory = memory.fittedTo(imageSize, &problems);
    for (const QString& problem : std::as_const(problems)) complain(file.fileName() + QStringLiteral(": ") + problem);
    // Said once: what is kept from now on is what the image can hold.
    if (!problems.isEmpty()) rememberImage(path, memory);
    return memory;
}

void ViewerSettings::rememberImage(const QString& path, const ImageMemory& memory) {
    const QFileInfo file(path);
    const QString group = imageGroup(file.absoluteFilePath());
    // Everything old goes first, so a mark the user has taken away does not live on as a key that
    // is no longer written.
    settings_.remove(group);
    // An image without marks keeps no group and takes no place among the remembered ones.
    if (memory.isDefault()) return;
    const auto join = [](const QList<int>& list) {
        QStringList words;
        for (const int at : list) words << QString::number(at);
        // Blanks and not commas, so that the value is read back as one text and not as a list: 10
        // and 20 become "10 20".
        return words.join(QLatin1Char(' '));
    };
    settings_.beginGroup(group);
    // These first three entries are what imageMemory compares to tell whether the file is still
    // the same.
    settings_.setValue("path", file.absoluteFilePath());
    settings_.setValue("size", QString::number(file.size()));
    settings_.setValue("modified", QString::number(file.lastModified().toMSecsSinceEpoch()));
    settings_.setValue("used", QString::number(QDateTime::currentMSecsSinceEpoch()));
    // Marks at their default are not written, and a missing key reads as that default.
    if (!memory.horizontalGuides.isEmpty()) settings_.setValue("horizontalGuides", join(memory.horizontalGuides));
    if (!memory.verticalGuides.isEmpty()) settings_.setValue("verticalGuides", join(memory.verticalGuides));
    if (!memory.origin.isNull())
        settings_.setValue("origin", QStringLiteral("%1 %2").arg(QString::number(memory.origin.x(), 'g', 17),
                                                                 QString::number(memory.origin.y(), 'g', 17)));
    if (memory.scale) {
        settings_.setValue("scaleUnit", memory.scale->unit);
        settings_.setValue("pixelsPerUnit", QString::number(memory.scale->pixelsPerUnit, 'g', 17));
    }
    settings_.endGroup();
    // Comes after endGroup, because it opens the group of all images from the top. The image just
    // written has the newest stamp, so the older ones go first.
    forgetOldestImages();
}

void ViewerSettings::forgetOldestImages() {
    settings_.beginGroup(kImages);
    QStringList groups = settings_.childGroups();
    if (groups.size() <= kMaxImages) {
        settings_.endGroup();
        return;
    }
    // Pairs sort by time first and by group name when times are equal. A group without a readable
    // time counts as 0 and is the first to go.
    QList<std::pair<qint64, QString>> byUse;
    for (const QString& group : std::as_const(groups))
        byUse.append({wholeNumber(settings_.value(group + QStringLiteral("/used"))).value_or(0), group});
    std::sort(byUse.begin(), byUse.end());
    // Two groups over the limit means that the first two, the longest unused, are removed. The
    // names were listed beforehand, so removing does not disturb the loop.
    for (qsizetype i = 0; i < byUse.size() - kMaxImages; ++i) settings_.remove(byUse[i].second);
    settings_.endGroup();
}
