#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "platform/OfficeConverter.h"
#include "platform/TextFile.h"

// A stand-in for soffice: a shell script written into the folder, made executable.
inline QString officeStub(const QTemporaryDir& folder, const QByteArray& body) {
    const QString path = folder.filePath(QStringLiteral("soffice"));
    EXPECT_TRUE(TextFile::writeBytes(path, "#!/bin/sh\n" + body));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Puts another program in place of soffice for a scope.
class OfficeProgramGuard {
public:
    explicit OfficeProgramGuard(const QString& path) { OfficeConverter::setProgram(path); }
    ~OfficeProgramGuard() { OfficeConverter::setProgram({}); }
    OfficeProgramGuard(const OfficeProgramGuard&) = delete;
    OfficeProgramGuard& operator=(const OfficeProgramGuard&) = delete;
};

// A stand-in that works (uses the processor a little every fifth of a second) until it is stopped.
inline QByteArray officeStubThatWorks() {
    return "while :; do i=0; while [ $i -lt 20000 ]; do i=$((i+1)); done; sleep 0.2; done\n";
}
