#pragma once

// A test server that a test starts as a Python program: it prints its port on the first line
// and runs until its standard input closes (then it is waited for, else killed).

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <optional>

class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess() {
        if (m_process.state() == QProcess::Running) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts /usr/bin/python3 with the arguments and reads the port it prints (a minute at most:
    // room for a machine whose every core is busy).
    void start(const QStringList& arguments) {
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
            return;
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments(arguments);
        m_process.start();
        if (!m_process.waitForStarted(60000))
            return;
        for (int i = 0; i < 600 && !m_process.canReadLine(); ++i)
            if (!m_process.waitForReadyRead(100) && m_process.state() != QProcess::Running)
                break;
        bool ok = false;
        const int port = m_process.readLine().trimmed().toInt(&ok);
        if (ok && port > 0)
            m_port = port;
    }
    std::optional<int> port() const { return m_port; }
    // What the server wrote to its error output (why it did not start).
    QString errors() const { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    mutable QProcess m_process;
    std::optional<int> m_port;
};
