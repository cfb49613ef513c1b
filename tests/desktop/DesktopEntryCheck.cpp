// desktop_entry_check ENTRY ICON_DIR [METAINFO]: a desktop entry offers its program only for image
// types Qt's readers open, names an icon that is shipped, and agrees with the software-centre
// metadata that launches it. Prints each disagreement and exits 1 if there is any.
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QHash>
#include <QImageReader>
#include <QSet>
#include <QTextStream>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

// Reads the entry into a key table, then checks its MimeType and Icon values against Qt's image
// readers and the icon directory. If a metainfo file is given, its media types, launchable id and
// binary are compared with the same table. Each check reports through fault(), which adds to this
// count and lets the run continue, and main derives the exit code from the count at the end.
int faults = 0;

void fault(const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    ++faults;
}

// Translated keys stay apart (Name[de]), so a check reads the untranslated value.
QHash<QString, QString> readEntry(const QString& path) {
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fault(path + ": cannot be read");
        // The empty table does not stop main, so an unreadable entry is also reported for its
        // missing icon.
        return keys;
    }
    QTextStream in(&file);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            // The brackets stay in group, which is why the comparison below includes them.
            group = line;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // The split is at the first '=', so a value may contain more of them. A line that starts
        // with '=' has no key and is dropped, and a repeated key keeps its last value.
        if (group == "[Desktop Entry]" && equals > 0) keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

// Skipping empty parts lets a list end in a semicolon: "image/png;image/jpeg;" gives two types,
// not three.
QStringList listValue(const QString& value) { return value.split(';', Qt::SkipEmptyParts); }

// Lists rather than sets, so a second binary or launchable id shows up when main compares with a
// list of one.
struct Metainfo {
    QStringList mediatypes;
    QStringList binaries;
    QStringList desktopIds;
};

Metainfo readMetainfo(const QString& path) {
    Metainfo info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fault(path + ": cannot be read");
        return info;
    }
    QXmlStreamReader xml(&file);
    // Media types and binaries count just inside a provides element, while a launchable is
    // accepted anywhere.
    bool inProvides = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"provides") inProvides = false;
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"provides") {
            inProvides = true;
        } else if (inProvides && xml.name() == u"mediatype") {
            // readElementText leaves the reader on the end tag of this element, so the next
            // readNext moves on to what follows it.
            info.mediatypes << xml.readElementText().trimmed();
        } else if (inProvides && xml.name() == u"binary") {
            info.binaries << xml.readElementText().trimmed();
        } else if (xml.name() == u"launchable" && xml.attributes().value("type") == u"desktop-id") {
            info.desktopIds << xml.readElementText().trimmed();
        }
    }
    // A syntax error also makes atEnd() true and ends the loop. What was read up to that point is
    // still returned and compared.
    if (xml.hasError()) fault(path + ": " + xml.errorString());
    return info;
}

}  // namespace

int main(int argc, char** argv) {
    // The image readers need no display, only the plugin paths an application sets up.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The program's own name is args[0], so two or three real arguments give a size of 3 or 4.
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "usage: desktop_entry_check ENTRY ICON_DIR [METAINFO]\n");
        return 2;
    }
    const QString entryPath = args[1];
    const QString entryName = QFileInfo(entryPath).fileName();
    const QHash<QString, QString> entry = readEntry(entryPath);

    QSet<QString> readable;
    for (const QByteArray& type : QImageReader::supportedMimeTypes()) readable.insert(QString::fromLatin1(type));
    const QStringList offered = listValue(entry.value("MimeType"));
    for (const QString& type : offered)
        if (!readable.contains(type)) fault(entryName + ": MimeType " + type + " is not a type Qt's image readers open");
    // A set drops repeats, so a smaller size means that some type is listed more than once.
    if (offered.size() != QSet<QString>(offered.begin(), offered.end()).size())
        fault(entryName + ": MimeType lists a type twice");

    const QString icon = entry.value("Icon");
    // Icon is used as a bare name: an icon "ruler" needs the file ruler.svg directly in the given
    // directory.
    if (icon.isEmpty() || !QFileInfo::exists(args[2] + '/' + icon + ".svg"))
        fault(entryName + ": Icon " + icon + " has no " + icon + ".svg in " + args[2]);

    if (args.size() == 4) {
        const Metainfo info = readMetainfo(args[3]);
        const QString metaName = QFileInfo(args[3]).fileName();
        // Compared as sets, so the order of the types and any repeats do not matter here.
        if (QSet<QString>(info.mediatypes.begin(), info.mediatypes.end()) != QSet<QString>(offered.begin(), offered.end()))
            fault(metaName + ": mediatypes " + info.mediatypes.join(';') + " differ from " + entryName + "'s MimeType " +
                  offered.join(';'));
        // Passes with exactly one desktop id, equal to the entry's file name including its
        // extension.
        if (info.desktopIds != QStringList{entryName})
            fault(metaName + ": launchable " + info.desktopIds.join(';') + " is not " + entryName);
        // Takes the first word of Exec and leaves out arguments and field codes: "viewer --open
        // %f" gives "viewer". A path before the name would be kept and would have to match too.
        const QString program = entry.value("Exec").section(' ', 0, 0, QString::SectionSkipEmpty);
        if (info.binaries != QStringList{program})
            fault(metaName + ": binary " + info.binaries.join(';') + " is not the entry's program " + program);
    }
    return faults == 0 ? 0 : 1;
}
