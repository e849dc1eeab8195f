#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// A compiled-in data file of named blocks: a line "[name]" starts a block, the lines
// after it (up to the next block) are its rows; lines starting with "#" and empty lines
// are skipped. Read once per file and kept.
const QHash<QString, QStringList>& БлокиРесурса(const QString& path);
