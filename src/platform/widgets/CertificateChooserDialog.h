#pragma once

#include <QDialog>

#include "platform/GostCrypto.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The chooser of the sender's certificate: the certificate file and the key (a file, or a
// token's PKCS#11 URI with its module), with what the certificate says of itself (its owner's
// name and organisation, the whole subject, issuer, serial number, validity). Accepted only with a certificate that reads and a key
// named; the result is the chosen locations and the subject as the field shows it.
class CertificateChooserDialog final : public QDialog {
    Q_OBJECT
public:
    explicit CertificateChooserDialog(const ИсточникКлюча& current, QWidget* parent = nullptr);

    ИсточникКлюча источник() const;
    // The subject of the chosen certificate, as the sender's certificate field shows it.
    QString описание() const { return m_описание; }

    QPushButton* okButton() const { return m_ok; }

private:
    void browseCertificate();
    void browseKey();
    // Reads the certificate (the bundle of the key when no certificate file is named) and
    // shows what it says; false, with the reason shown, when it does not read.
    bool showDetails();
    void accept() override;
    void showEvent(QShowEvent* event) override;
    // The window as tall as its wrapped details need at its width: no line of them is cut.
    void fitToDetails();

    QLineEdit* m_certificate;
    QLineEdit* m_key;
    QLineEdit* m_module;
    QLabel* m_owner;
    QLabel* m_organisation;
    QLabel* m_subject;
    QLabel* m_issuer;
    QLabel* m_serial;
    QLabel* m_validFrom;
    QLabel* m_validTo;
    QLabel* m_problem;
    QPushButton* m_ok;
    QFormLayout* m_details = nullptr;
    QString m_описание;
    QString m_прочитан;  // the file whose details are shown
};
