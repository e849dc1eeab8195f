#pragma once

// Files for the XML text editor's tests: written into a test's folder and read back, and the
// plan's electronic document exported from the export tests' plan of formed plots.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "export/ExportFixture.h"
#include "export/Generation8Export.h"

inline QString writeEditorFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

inline QByteArray readEditorFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A plan of formed plots with the engineer's conclusion, exported and checked as the export
// command does; empty (with a failure) when the export found problems.
inline QByteArray exportedPlanBytes(ExportFixture& fixture) {
    fixture.fillFormedPlots();
    fixture.instance(РазделЗаключениеИнженера, 1);
    fixture.set(1, "ЗИ", "Кадастровые работы выполнены по договору.");
    auto document = exportGeneration8(fixture.plan);
    EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
    return document->problems.empty() ? document->bytes() : QByteArray();
}
