#include "Viewer/ImageFolder.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

#include <algorithm>

namespace {

// Equal names under the collator (differing in case only) keep a fixed order all the same.
// Qt's collator compares plainly in the C locale, numbers and all; there, English order stands
// in for it.
QLocale collationLocale() {
    const QLocale system;
    return system.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : system;
}

struct NaturalOrder {
    NaturalOrder() : collator(collationLocale()) {
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
    }
    bool operator()(const QString& a, const QString& b) const {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    }
    QCollator collator;
};

}  // namespace

QStringList imagesInFolder(const QString& folder) {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    QDir dir(folder);
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files | QDir::Readable | QDir::Hidden);
    dir.setSorting(QDir::Unsorted);
    QStringList names = dir.entryList();
    std::sort(names.begin(), names.end(), NaturalOrder());
    QStringList paths;
    paths.reserve(names.size());
    for (const QString& name : names) paths << dir.absoluteFilePath(name);
    return paths;
}

QStringList imagesBeside(const QString& path, int step) {
    const QFileInfo file(path);
    const QStringList images = imagesInFolder(file.absolutePath());
    QStringList names;
    for (const QString& image : images) names << QFileInfo(image).fileName();
    const NaturalOrder order;
    // Where the file is, or would be were it still there.
    const auto at = std::lower_bound(names.cbegin(), names.cend(), file.fileName(), order);
    const qsizetype index = at - names.cbegin();
    const bool present = at != names.cend() && *at == file.fileName();
    QStringList beside;
    if (step > 0) {
        for (qsizetype i = present ? index + 1 : index; i < images.size(); ++i) beside << images[i];
    } else if (step < 0) {
        for (qsizetype i = index - 1; i >= 0; --i) beside << images[i];
    }
    return beside;
}
