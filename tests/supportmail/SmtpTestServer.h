#pragma once

// An SMTP server of Debian's python3-aiosmtpd that a test starts on 127.0.0.1 with a
// certificate made at test time (tests/data/supportmail/smtp_server.py), and the mails it
// received, parsed by Python's own mail reader.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

#include "support/ServerProcess.h"

class SmtpTestServer {
public:
    // mode: "ok", "451", "plain" or "implicit" (see the script).
    explicit SmtpTestServer(const QString& mode) {
        m_server.start({QStringLiteral(TESSERA_TEST_DATA_DIR "/supportmail/smtp_server.py"), m_dir.path(), mode});
        m_port = m_server.port();
    }

    // Why the server is not there ("" when it is).
    QString missing() const {
        if (m_port)
            return {};
        return QStringLiteral("python3-aiosmtpd and openssl are needed (scripts/deps): ") +
               m_server.errors();
    }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port.value_or(0)); }
    QString certificate() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString folder() const { return m_dir.path(); }
    int authAttempts() const {
        QFile log(m_dir.filePath(QStringLiteral("auth.log")));
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("AUTH")) : 0;
    }
    QStringList mails() const {
        QStringList files = QDir(m_dir.filePath(QStringLiteral("mail"))).entryList({QStringLiteral("*.eml")}, QDir::Files);
        for (QString& f : files)
            f = m_dir.filePath(QStringLiteral("mail/") + f);
        return files;
    }

    // The mail parsed by Python's email package: "subject", "from", "to", the body decoded
    // from its charset, and each attachment as "name=<file name> size=<bytes> sha=<sha1>".
    static QStringList parse(const QString& path) {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QStringLiteral(R"(import sys, email, hashlib
from email import policy
m = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=policy.default)
out = ['subject=' + str(m['subject']), 'from=' + str(m['from']), 'to=' + str(m['to'])]
for part in m.walk():
    if part.is_multipart():
        continue
    name = part.get_filename()
    if name is None:
        out.append('charset=' + str(part.get_content_charset()))
        out.append('body=' + part.get_payload(decode=True).decode(part.get_content_charset()).replace('\r\n', '|'))
    else:
        data = part.get_payload(decode=True)
        out.append('name=%s size=%d sha=%s' % (name, len(data), hashlib.sha1(data).hexdigest()))
sys.stdout.buffer.write('\n'.join(out).encode('utf-8'))
)"),
                      path});
        python.waitForFinished(60000);  // a minute: room for a busy machine
        return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n');
    }

private:
    QTemporaryDir m_dir;
    ServerProcess m_server;
    std::optional<int> m_port;
};
