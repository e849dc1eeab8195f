#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/ProcessRunner.h"

// GOST keys and certificates made at test time with the openssl command and Debian's GOST
// engine: nothing of a key is kept in the sources. Each instance has a folder of its own.
class ГОСТКлючиТеста {
public:
    struct Пара {
        QString ключ;
        QString сертификат;
    };

    // Runs openssl with the arguments; the output, or a failure of the test with its text.
    static std::optional<QByteArray> openssl(const QStringList& arguments, const QByteArray& input = {}) {
        ProcessRunner::Options options;
        options.timeoutMs = 30000;
        options.input = input;
        const ProcessResult result = ProcessRunner::run(QStringLiteral("openssl"), arguments, options);
        if (!result.succeeded()) {
            ADD_FAILURE() << "openssl " << arguments.join(u' ').toStdString() << ": "
                          << result.errorOutput.toStdString() << result.error.toStdString();
            return std::nullopt;
        }
        return result.output;
    }

    // A key of `algorithm` ("gost2012_256", "gost2012_512") and its self-signed certificate
    // for `commonName` of `organisation` (none when "").
    Пара создать(const QString& name, const QString& algorithm, const QString& commonName,
                 const QString& organisation = QStringLiteral("Проверка")) {
        Пара пара{путь(name + QStringLiteral(".key")), путь(name + QStringLiteral(".crt"))};
        const bool wide = algorithm.endsWith(QStringLiteral("512"));
        openssl({"genpkey", "-engine", "gost", "-algorithm", algorithm, "-pkeyopt", "paramset:A", "-out", пара.ключ});
        openssl({"req", "-engine", "gost", "-x509", "-new", "-key", пара.ключ,
                 wide ? QStringLiteral("-md_gost12_512") : QStringLiteral("-md_gost12_256"), "-subj",
                 QStringLiteral("/CN=%1").arg(commonName) +
                     (organisation.isEmpty() ? QString() : QStringLiteral("/O=") + organisation), "-utf8", "-days", "30", "-out", пара.сертификат});
        return пара;
    }

    // The envelope of the data for the certificate, made by openssl with the cipher
    // ("-gost89", "-kuznyechik-ctr-acpkm"), DER.
    QByteArray конверт(const QByteArray& data, const QString& certificate, const QString& cipher) {
        const QString in = путь(QStringLiteral("plain.bin")), out = путь(QStringLiteral("envelope.der"));
        write(in, data);
        openssl({"cms", "-engine", "gost", "-encrypt", "-binary", cipher, "-in", in, "-outform", "DER", "-out", out,
                 certificate});
        return read(out);
    }

    // Whether openssl accepts the detached signature (DER) of the file, made with the
    // certificate's key, and gives back the file's bytes as the content it verified.
    bool подписьВерна(const QString& file, const QString& signature, const QString& certificate) {
        const QString verified = путь(QStringLiteral("verified.out"));
        return openssl({"cms", "-engine", "gost", "-verify", "-binary", "-inform", "DER", "-in", signature, "-content",
                        file, "-CAfile", certificate, "-out", verified})
                   .has_value() &&
               read(verified) == read(file);
    }

    QString путь(const QString& name) const { return m_folder.path() + u'/' + name; }

    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_folder;
};
