// The images beside an image in its folder, in the order a file manager lists them: numbers
// within names by their value ("img2" before "img10"), letters without regard to case.
#pragma once

#include <QString>
#include <QStringList>

// The folder's files whose names end as a format the viewer reads, in that order, as absolute
// paths.
QStringList imagesInFolder(const QString& folder);

// The images after (step > 0) or before (step < 0) path in its folder, nearest first; path itself
// need not be there any more.
QStringList imagesBeside(const QString& path, int step);
