#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// The faces a widget test program draws with: only those the project's own packages install
// (scripts/deps: fonts-dejavu-core and fonts-dejavu-extra, fonts-lato; fonts-opensymbol, which
// LibreOffice brings), whatever other faces the machine has. A fontconfig file of the program's
// own (FONTCONFIG_FILE, set before the application starts, and so also for the programs it starts,
// LibreOffice among them) takes the machine's rules (aliases, hinting, smoothing, caches) and then
// the folders of these faces alone: a fallback face the machine has (the CJK face that comes with
// ghostscript, the Noto faces of a desktop) changes no picture a test compares, and a letter none
// of these faces has is drawn as the missing letter on every machine. A caller's own
// FONTCONFIG_FILE is kept (to look at a test with the machine's faces).
class TestFonts {
public:
    // The folders of the faces (each package puts its faces in one).
    static constexpr const char* kFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/lato",
                                               "/usr/share/fonts/truetype/libreoffice"};

    TestFonts() : m_folder(QDir::tempPath() + QStringLiteral("/tessera-fonts-XXXXXX")) {
        if (!qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") || !m_folder.isValid())
            return;
        QByteArray text = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                          "<fontconfig>\n"
                          "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                          "  <reset-dirs/>\n";
        for (const char* folder : kFolders)
            text += QByteArray("  <dir>") + folder + "</dir>\n";
        text += "</fontconfig>\n";
        const QString path = m_folder.filePath(QStringLiteral("fonts.conf"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush())
            qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
    }

private:
    QTemporaryDir m_folder;
};
