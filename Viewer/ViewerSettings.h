// What the viewer remembers between runs, in the user's configuration folder
// ($XDG_CONFIG_HOME/zelk/zelk-viewer.ini on Linux): the window's place, the unit, the zoom mode,
// the last folder and the recent files; and for each image, by its absolute path, the marks made
// on it, forgotten as soon as the file's size or modification time differs from when they were
// made. Values that cannot be what they claim (a word where a number goes, a guide outside the
// image) are dropped with a message, and a file that cannot be read at all is set aside whole.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "Viewer/Measurement.h"
#include "Viewer/Units.h"

// The marks that belong to one image, in its pixels. As read back every value fits the image.
struct ImageMemory {
    using Scale = ViewerScale;
    QList<int> horizontalGuides;  // rows, 0 to the image's height
    QList<int> verticalGuides;    // columns, 0 to the image's width
    QPointF origin;               // where the rulers count from, on the image; (0, 0) its corner
    std::optional<Scale> scale;   // none: lengths come from the image's resolution

    // Qt 6.4 compares two empty lists by a memcmp of a null pointer; these compare element-wise.
    bool operator==(const ImageMemory& other) const;
    bool isDefault() const;

    // A copy in which each value the image cannot hold is back at its default; why, for each,
    // goes to problems when given.
    ImageMemory fittedTo(QSize imageSize, QStringList* problems = nullptr) const;
};

// The zoom a newly opened image gets: the whole image in the window, or a zoom level.
struct ZoomMode {
    bool fit = false;
    double level = 1.0;
    bool operator==(const ZoomMode&) const = default;
};

class ViewerSettings {
public:
    static constexpr int kMaxRecentFiles = 10;
    static constexpr int kMaxImages = 500;

    // report hears, once each, about what was set aside; standard error unless told otherwise.
    explicit ViewerSettings(std::function<void(const QString&)> report = {});
    // The settings in that file instead, as tests keep them.
    ViewerSettings(const QString& fileName, std::function<void(const QString&)> report);

    QString fileName() const { return settings_.fileName(); }

    QByteArray geometry() const;
    void setGeometry(const QByteArray& geometry);
    // For a geometry that the window cannot take: says so, and the window's own is kept next time.
    void forgetGeometry();
    ViewerUnit unit() const;
    void setUnit(ViewerUnit unit);
    ZoomMode zoomMode() const;
    void setZoomMode(ZoomMode mode);
    // Empty when none was kept or it is gone.
    QString lastFolder() const;
    void setLastFolder(const QString& folder);

    // Most recent first, only files that are still there.
    QStringList recentFiles() const;
    void addRecentFile(const QString& path);
    void removeRecentFile(const QString& path);
    void clearRecentFiles();

    // What was kept for the file at path, an image of imageSize pixels; the defaults when nothing
    // was, or the file changed since (then the old record goes).
    ImageMemory imageMemory(const QString& path, QSize imageSize);
    void rememberImage(const QString& path, const ImageMemory& memory);

private:
    void checkReadable();
    void complain(const QString& what) const;
    static QString imageGroup(const QString& absolutePath);
    void forgetOldestImages();

    mutable QSettings settings_;
    std::function<void(const QString&)> report_;
};
