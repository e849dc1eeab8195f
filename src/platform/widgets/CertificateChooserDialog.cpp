/*
 * Lets the user name a certificate, a private key and a token module, and shows what the
 * certificate says of itself. The constructor, the browse buttons, the end of editing in the
 * certificate field and OK can each lead to showDetails(), which reads the certificate and fills
 * the labels. It leaves two marks: m_прочитан, the certificate field's text at that reading, and
 * m_описание, empty unless the reading succeeded. accept() compares both with the field to decide
 * whether to read again before closing. Whenever new texts are shown, fitToDetails() grows the
 * window to hold them.
 */
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cctype>

#include "platform/widgets/CertificateChooserDialog.h"

#include "platform/DocumentOpener.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"

namespace {

// An invalid time gives an empty string, so its label stays blank. Valid times are turned into the
// user's local time.
QString датаВремя(const QDateTime& t) {
    return t.isValid() ? t.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
}

// The label is made without a parent: the form it is added to hands it to its group box, which
// then owns it.
QLabel* detailLabel(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    label->setMinimumWidth(440);
    return label;
}

// Judged by the last suffix alone, in any case ("A.PFX" counts); the file is not opened.
bool isBundle(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"p12" || suffix == u"pfx";
}

// The common name of a subject ("CN=Иванов,O=..." → "Иванов"); the whole subject when it has none.
QString commonName(const QString& subject) {
    // The first part starting with "CN=" wins, and mid(3) drops those three characters.
    for (const QString& part : subject.split(u','))
        if (part.trimmed().startsWith(QStringLiteral("CN=")))
            return part.trimmed().mid(3);
    return subject;
}

// The Russian name of an attribute of a distinguished name; the attribute itself when it has none.
QString названиеАтрибута(const QString& attribute) {
    // Built once, at the first call. The lookup is case-sensitive: "CN" gives "Имя", while "cn"
    // comes back unchanged.
    static const QHash<QString, QString> names{
        {QStringLiteral("CN"), QStringLiteral("Имя")},
        {QStringLiteral("SN"), QStringLiteral("Фамилия")},
        {QStringLiteral("GN"), QStringLiteral("Имя и отчество")},
        {QStringLiteral("givenName"), QStringLiteral("Имя и отчество")},
        {QStringLiteral("title"), QStringLiteral("Должность")},
        {QStringLiteral("O"), QStringLiteral("Организация")},
        {QStringLiteral("OU"), QStringLiteral("Подразделение")},
        {QStringLiteral("emailAddress"), QStringLiteral("Эл. почта")},
        {QStringLiteral("C"), QStringLiteral("Страна")},
        {QStringLiteral("ST"), QStringLiteral("Регион")},
        {QStringLiteral("L"), QStringLiteral("Населенный пункт")},
        {QStringLiteral("street"), QStringLiteral("Адрес")},
        {QStringLiteral("INN"), QStringLiteral("ИНН")},
        {QStringLiteral("INNLE"), QStringLiteral("ИНН организации")},
        {QStringLiteral("OGRN"), QStringLiteral("ОГРН")},
        {QStringLiteral("OGRNIP"), QStringLiteral("ОГРНИП")},
        {QStringLiteral("SNILS"), QStringLiteral("СНИЛС")},
    };
    return names.value(attribute, attribute);
}

// A distinguished name as OpenSSL prints it (RFC 2253: "O=ООО «А\, Б»,CN=Иванов") in words a
// reader knows: "Организация: ООО «А, Б»; Имя: Иванов". Each part's attribute gets its Russian
// name, the escapes are taken out, the parts are joined by "; " (a comma may stand in a value),
// and a label can break the text at its blanks.
QString русскоеИмя(const QString& name) {
    QStringList parts;
    QByteArray value;  // the part read so far, as UTF-8 (an escape "\D0\9F" gives a byte each)
    // Ends the current part: decodes the collected bytes only now, when a letter spread over
    // several escapes is complete, and clears them for the next part. An empty part, as between
    // two commas, adds nothing.
    const auto закончить = [&] {
        const QString part = QString::fromUtf8(value).trimmed();
        value.clear();
        if (part.isEmpty())
            return;
        const qsizetype eq = part.indexOf(u'=');
        // A part with no "=" or with nothing before it is kept as it stands. Only the first "="
        // splits, so a value may contain others.
        parts << (eq > 0 ? названиеАтрибута(part.left(eq).trimmed()) + QStringLiteral(": ") + part.mid(eq + 1).trimmed()
                         : part);
    };
    // Walking bytes is sound here: in UTF-8 every byte of a non-ASCII letter is 0x80 or above, so
    // none can be taken for a backslash, comma or plus.
    const QByteArray utf8 = name.toUtf8();
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        // The hex form must be tried before the single-character one, or "\2C" would give "2C"
        // instead of a comma. For "\D0\9F" two rounds add the bytes D0 and 9F, which together
        // decode to "П".
        if (c == '\\' && i + 2 < utf8.size() && hex(utf8.at(i + 1)) && hex(utf8.at(i + 2))) {
            value += char(utf8.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else if (c == '\\' && i + 1 < utf8.size()) {
            // The escaped character goes straight into the value, so "\," does not end the part.
            value += utf8.at(++i);
        } else if (c == ',' || c == '+') {
            // A plus joins several attributes within one component: "CN=А+SN=Б" becomes "Имя: А;
            // Фамилия: Б".
            закончить();
        } else {
            value += c;
        }
    }
    // No separator follows the last part, so it is closed here.
    закончить();
    return parts.join(QStringLiteral("; "));
}

}  // namespace

CertificateChooserDialog::CertificateChooserDialog(const ИсточникКлюча& current, QWidget* parent)
    : QDialog(parent),
      m_certificate(new QLineEdit(current.сертификат)),
      m_key(new QLineEdit(current.ключ)),
      m_module(new QLineEdit(current.модульТокена)),
      m_owner(detailLabel("owner")),
      m_organisation(detailLabel("organisation")),
      m_subject(detailLabel("subject")),
      m_issuer(detailLabel("issuer")),
      m_serial(detailLabel("serial")),
      m_validFrom(detailLabel("validFrom")),
      m_validTo(detailLabel("validTo")),
      m_problem(new QLabel) {
    setObjectName(QStringLiteral("CertificateChooser"));
    setWindowTitle(QStringLiteral("Сертификат отправителя"));
    m_certificate->setObjectName(QStringLiteral("certificateFile"));
    m_key->setObjectName(QStringLiteral("keyFile"));
    m_module->setObjectName(QStringLiteral("tokenModule"));
    m_key->setPlaceholderText(QStringLiteral("файл ключа или pkcs11:token=...;object=..."));
    m_module->setPlaceholderText(QStringLiteral("по умолчанию: модули системы (p11-kit)"));
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #a00000"));

    // Pairs a field with its browse button. The box has no parent until addRow() takes it.
    const auto row = [this](QLineEdit* edit, const char* name, void (CertificateChooserDialog::*browse)()) {
        auto* box = new QHBoxLayout;
        box->addWidget(edit, 1);
        auto* button = new QPushButton(QStringLiteral("Обзор..."));
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, browse);
        box->addWidget(button);
        return box;
    };
    auto* files = new QFormLayout;
    files->addRow(QStringLiteral("Файл сертификата:"),
                  row(m_certificate, "browseCertificate", &CertificateChooserDialog::browseCertificate));
    files->addRow(QStringLiteral("Закрытый ключ (файл или токен):"),
                  row(m_key, "browseKey", &CertificateChooserDialog::browseKey));
    files->addRow(QStringLiteral("Модуль PKCS#11 токена:"), m_module);

    auto* details = new QGroupBox(QStringLiteral("Сведения о сертификате"));
    auto* form = new QFormLayout(details);
    // Kept because showDetails() hides and shows the organisation's row through it, and
    // fitToDetails() invalidates it.
    m_details = form;
    // The labels wrap within the room the form gives them and grow downwards: nothing is cut.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->addRow(QStringLiteral("Владелец:"), m_owner);
    form->addRow(QStringLiteral("Организация:"), m_organisation);
    form->setRowVisible(m_organisation, false);
    form->addRow(QStringLiteral("Субъект:"), m_subject);
    form->addRow(QStringLiteral("Издатель:"), m_issuer);
    form->addRow(QStringLiteral("Серийный номер:"), m_serial);
    form->addRow(QStringLiteral("Действует с:"), m_validFrom);
    form->addRow(QStringLiteral("Действует по:"), m_validTo);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(QStringLiteral("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    // The chapter of signing at its part on the certificate (F1 presses this button too).
    QPushButton* help = buttons->addButton(QStringLiteral("Помощь"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("help"));
    connect(help, &QPushButton::clicked, this,
            [] { documentOpener().openManualChapter(QStringLiteral("Signing"), QStringLiteral("Сертификат и ключ")); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CertificateChooserDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CertificateChooserDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(files);
    layout->addWidget(details);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    // The signal also comes when the field merely loses focus, so text already read is not read
    // again.
    connect(m_certificate, &QLineEdit::editingFinished, this, [this] {
        if (m_certificate->text().trimmed() != m_прочитан)
            showDetails();
    });
    // Stays last: showDetails() needs the labels, m_details and the window's layout in place. With
    // nothing to read it is skipped, so a fresh dialog does not open with a complaint.
    if (!current.сертификат.isEmpty() || isBundle(current.ключ))
        showDetails();
}

// When the certificate comes from the key's bundle, the certificate returned here is empty and
// only the key names the file.
ИсточникКлюча CertificateChooserDialog::источник() const {
    return ИсточникКлюча{m_key->text().trimmed(), m_certificate->text().trimmed(), m_module->text().trimmed()};
}

void CertificateChooserDialog::browseCertificate() {
    const std::optional<QString> chosen = fileChooser().openFile(
        QStringLiteral("Выберите файл сертификата"), QFileInfo(m_certificate->text()).absolutePath(),
        filterFromWindowsForm(QStringLiteral("Сертификаты (*.crt;*.cer;*.pem;*.der;*.p12;*.pfx)|*.crt;*.cer;*.pem;*.der;"
                                             "*.p12;*.pfx|Все файлы (*.*)|*.*")));
    if (!chosen)
        return;
    // setText() does not emit editingFinished, hence the explicit showDetails() below.
    m_certificate->setText(*chosen);
    // A bundle can hold the key too, so it fills an empty key field; a key already named is left
    // alone.
    if (isBundle(*chosen) && m_key->text().trimmed().isEmpty())
        m_key->setText(*chosen);
    showDetails();
}

void CertificateChooserDialog::browseKey() {
    const std::optional<QString> chosen = fileChooser().openFile(
        QStringLiteral("Выберите файл закрытого ключа"), QFileInfo(m_key->text()).absolutePath(),
        filterFromWindowsForm(QStringLiteral("Ключи (*.key;*.pem;*.der;*.p8;*.p12;*.pfx)|*.key;*.pem;*.der;*.p8;*.p12;"
                                             "*.pfx|Все файлы (*.*)|*.*")));
    if (!chosen)
        return;
    m_key->setText(*chosen);
    // A named certificate takes precedence over the bundle, so the details change only when that
    // field is empty.
    if (isBundle(*chosen) && m_certificate->text().trimmed().isEmpty())
        showDetails();
}

bool CertificateChooserDialog::showDetails() {
    QString file = m_certificate->text().trimmed();
    if (file.isEmpty() && isBundle(m_key->text().trimmed()))
        file = m_key->text().trimmed();
    // Set before the reading, so a path that fails is not tried again each time the field loses
    // focus. accept() still retries it, as m_описание is then empty.
    m_прочитан = m_certificate->text().trimmed();
    // Cleared before any return, so a failed reading never leaves the previous certificate's
    // details on show.
    for (QLabel* label : {m_owner, m_organisation, m_subject, m_issuer, m_serial, m_validFrom, m_validTo})
        label->clear();
    m_details->setRowVisible(m_organisation, false);
    m_описание.clear();
    if (file.isEmpty()) {
        m_problem->setText(QStringLiteral("Выберите файл сертификата."));
        return false;
    }
    QString error;
    const std::optional<СведенияСертификата> с = Криптография::сведения(file, &error);
    if (!с) {
        m_problem->setText(error);
        return false;
    }
    const QString owner = с->имяВладельца.isEmpty() ? commonName(с->субъект) : с->имяВладельца;
    m_owner->setText(owner);
    m_organisation->setText(с->организация);
    m_details->setRowVisible(m_organisation, !с->организация.isEmpty());
    m_subject->setText(русскоеИмя(с->субъект));
    m_issuer->setText(русскоеИмя(с->издатель));
    m_serial->setText(с->серийныйНомер);
    m_validFrom->setText(датаВремя(с->действуетС));
    m_validTo->setText(датаВремя(с->действуетПо));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A date outside the validity only puts up a warning: the function still returns true, and
    // accept() lets the certificate through.
    m_problem->setText(now > с->действуетПо   ? QStringLiteral("Срок действия сертификата истек.")
                       : now < с->действуетС ? QStringLiteral("Срок действия сертификата еще не наступил.")
                                              : QString());
    // The owner's name, not the whole subject, is what описание() gives the caller.
    m_описание = owner;
    fitToDetails();
    // Read while the window is open (after «Обзор...»), the new texts wrap only once the layout
    // has placed them at its width: the window is fitted again after that pass.
    if (isVisible())
        QTimer::singleShot(0, this, &CertificateChooserDialog::fitToDetails);
    return true;
}

// Details read in the constructor were measured before the window was shown, so it is fitted again
// here.
void CertificateChooserDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fitToDetails();
}

void CertificateChooserDialog::fitToDetails() {
    QLayout* whole = layout();
    if (!whole)
        return;
    // The texts changed: every layout measures its labels again at their present width.
    m_details->invalidate();
    whole->invalidate();
    whole->activate();
    // Wrapped labels make the height depend on the width, so it is asked for at the present width;
    // sizeHint() serves layouts without such a dependence.
    const int needed = whole->hasHeightForWidth() ? whole->totalHeightForWidth(width()) : whole->sizeHint().height();
    // The window only grows: with 520 needed, a height of 480 becomes 520, while 600 stays.
    setMinimumHeight(needed);
    if (height() < needed)
        resize(width(), needed);
}

void CertificateChooserDialog::accept() {
    // The && calls showDetails() only when the last reading failed or the field has changed since;
    // its refusal keeps the dialog open.
    if ((m_описание.isEmpty() || m_прочитан != m_certificate->text().trimmed()) && !showDetails()) {
        prompter().message(m_problem->text(), MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    // Only an empty key is refused; the key itself is not opened or checked here.
    if (m_key->text().trimmed().isEmpty()) {
        prompter().message(QStringLiteral("Выберите файл закрытого ключа или укажите адрес ключа на токене."),
                           MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    QDialog::accept();
}
