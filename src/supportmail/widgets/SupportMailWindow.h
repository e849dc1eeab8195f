#pragma once

#include <QDialog>
#include <QStringList>

#include "supportmail/SupportMailSend.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// frmTPmail: the mail to technical support. The form's five fields, three attachment rows
// (the first holding the archive of the open plan and its XML files, made as the window
// opens), OK, Отмена and the mail settings. Modal; closing deletes the archive it made.
class SupportMailWindow final : public QDialog {
    Q_OBJECT
public:
    // `файлПлана`: the plan file open in the main window; `файлыXML`: the paths of the plan's
    // XML file, statement file and package, as its fields hold them.
    SupportMailWindow(QWidget* parent, const QString& файлПлана, const QStringList& файлыXML);
    ~SupportMailWindow() override;

    // The fields Text1, Text4, Text5, Text6 and Text2.
    QLineEdit* subjectBox() const { return m_subject; }
    QLineEdit* nameBox() const { return m_name; }
    QLineEdit* addressBox() const { return m_address; }
    QLineEdit* loginBox() const { return m_login; }
    QPlainTextEdit* messageBox() const { return m_message; }
    // The attachment row's full path ("" when empty) and its shown name.
    QString rowPath(int row) const;
    QLineEdit* rowBox(int row) const { return m_rows[row]; }
    QPushButton* chooseButton(int row) const { return m_choose[row]; }
    QPushButton* clearButton(int row) const { return m_clear[row]; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* settingsButton() const { return m_settings; }
    // The archive this window made; "" when none.
    const QString& archive() const { return m_archive; }
    // A CA file trusted instead of the system's (a test's own server).
    void setTrustedCertificates(const QString& caFile) { m_caFile = caFile; }

    // Ok_Click: the checks (ПисьмоВПоддержку::ПроверитьПисьмо), then the send on a thread of its
    // own, waited for with the window responsive; the outcome is told when it is back.
    void send();
    // A send is under way.
    bool sending() const { return m_sending; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void setRow(int row, const QString& path);
    void chooseFile(int row);
    void clearRow(int row);
    void openSettings();
    QWidget* field(int поле) const;
    ПисьмоВПоддержку::Форма form() const;

    QLineEdit* m_subject;
    QLineEdit* m_name;
    QLineEdit* m_address;
    QLineEdit* m_login;
    QPlainTextEdit* m_message;
    QLineEdit* m_rows[3];
    QPushButton* m_choose[3];
    QPushButton* m_clear[3];
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_settings;
    QString m_archive;
    QString m_caFile;
    bool m_sending = false;
};
