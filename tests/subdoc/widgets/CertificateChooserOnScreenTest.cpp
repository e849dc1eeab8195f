/*
 * Drives the settings window and the certificate chooser with mouse clicks and key presses, then
 * checks the chooser's labels, the field of the settings document and the stored key settings.
 * Each test gives choose() two callbacks: the first works on the modal windows that come up, the
 * second looks at the settings window once the click on the certificate button has returned. What
 * the first callback reads is copied into the test's locals, because the chooser is closed by the
 * time they are compared. The fixture prepares temporary settings and one pair of certificate and
 * key files for each test.
 */
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "support/DialogDriver.h"
#include "support/QtPrinters.h"
#include "support/HeldService.h"

#include "platform/KeySettings.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/CertificateChooserDialog.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "support/GostKeys.h"
#include "support/ModalWindows.h"

// The sender's certificate in the settings dialog, chosen as a new user does: the "Выбрать..."
// button of the field, the chooser's boxes typed into, its details read, OK pressed.
namespace {
namespace certificate_chooser_test {

class CertificateChooserOnScreen : public ::testing::Test {
protected:
    // No organisation is passed here, yet the first test expects "Проверка" in the subject, so
    // that text comes from создать() itself.
    CertificateChooserOnScreen() { m_пара = m_keys.создать("engineer", "gost2012_256", QStringLiteral("Иванов Иван")); }
    // The lambda given to showHook captures locals of choose() by reference and must not run after
    // choose() has returned. The reset comes before any member is destroyed.
    ~CertificateChooserOnScreen() override { showHook.reset(); }

    // Opens the settings on the sending tab, presses the certificate field's button and hands
    // the chooser to `answer` (run on every modal window that comes up); `look` sees the
    // settings window afterwards.
    void choose(const std::function<bool(QWidget*)>& answer, const std::function<void(SubdocEditorWindow&)>& look) {
        SubdocRequest r;
        r.rejim = true;
        r.formname = "Настройки";
        r.setFocusOnLogin = true;
        // Set inside the hook and checked after open(): without it a settings window that never
        // came up would let the test pass with none of the hook's checks run.
        bool looked = false;
        // An ASSERT in this lambda leaves only the lambda; choose() and the test body go on after
        // it.
        showHook.hold([&](SubdocEditorWindow& w) {
            looked = true;
            w.resize(900, 650);
            const int n = w.описание()->НомерЗакладки("МПСертификат");
            ASSERT_GE(n, 0);
            // The cast gives null both for a missing widget and for one that is no push button, so
            // a single assertion covers both.
            auto* button = qobject_cast<QPushButton*>(w.Элемент(n, 3));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), "Выбрать...");
            EXPECT_TRUE(button->isVisible());
            // The driver must exist before the click: the chooser is modal, and mouseClick()
            // returns only after it has closed. It stays in scope until the hook ends, so it also
            // covers look() and the click on Cancel.
            modal::Driver watch(answer);
            EXPECT_TRUE(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            look(w);
            // The settings window is left by Cancel in every test, so the paths the first test
            // finds stored afterwards were not put there by accepting this window.
            w.cancelButton()->click();
        });
        SubdocEditorOpener::open(r);
        EXPECT_TRUE(looked);
    }

    static void type(QWidget* dialog, const char* box, const QString& text) {
        auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_NE(edit, nullptr) << box;
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
        // Tab moves the focus out of the box, as a user does when done with it. The tests read the
        // labels right after this, before OK is pressed.
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // A label of the chooser as the user sees it: its text, whether it is shown, and whether
    // every line of the text is inside the label and the label inside the dialog.
    struct Shown {
        QString text;
        bool visible = false;
        bool whole = false;
    };
    // A missing label is reported with ADD_FAILURE because ASSERT cannot be used in a function
    // that returns a value; the result then has an empty text and both flags false.
    static Shown показано(QWidget* dialog, const char* name) {
        auto* l = dialog->findChild<QLabel*>(QString::fromLatin1(name));
        if (!l) {
            ADD_FAILURE() << "no label " << name;
            return {};
        }
        // heightForWidth() gives the height the wrapped text needs at the label's present width: a
        // text needing 48 pixels in a label 32 high is not whole. The label may sit in a nested
        // widget, so its corner is mapped to the dialog's coordinates before the rectangles are
        // compared.
        return {l->text(), l->isVisible(),
                l->height() >= l->heightForWidth(l->width()) &&
                    dialog->rect().contains(QRect(l->mapTo(dialog, QPoint(0, 0)), l->size()))};
    }
    // The placeholder keeps a missing label apart from one that is there but empty, which matters
    // where "problem" is expected to be empty.
    static QString label(QWidget* dialog, const char* name) {
        auto* l = dialog->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<нет>");
    }

    TemporarySettings m_settings;
    RealDialogs m_dialogs;
    ГОСТКлючиТеста m_keys;
    ГОСТКлючиТеста::Пара m_пара;
    // Declared last, so it is destroyed first, while the settings, dialogs and keys still exist.
    HeldService<SubdocEditorOpener::ShowHookService> showHook;
};

}  // namespace certificate_chooser_test

using certificate_chooser_test::CertificateChooserOnScreen;

TEST_F(CertificateChooserOnScreen, TheChosenCertificateShowsItsDetailsAndFillsTheField) {
    QStringList details;
    choose(
        [&](QWidget* up) {
            auto* dialog = qobject_cast<CertificateChooserDialog*>(up);
            if (!dialog)
                return false;
            type(dialog, "certificateFile", m_пара.сертификат);
            type(dialog, "keyFile", m_пара.ключ);
            // The order of these names fixes the indices checked below: 0 is the owner, 3 the
            // issuer, 7 the problem.
            for (const char* name : {"owner", "organisation", "subject", "issuer", "serial", "validFrom", "validTo", "problem"})
                details << label(dialog, name);
            modal::screenshot("certificate-chooser", dialog);
            // An unset or empty variable saves nothing, and the result of save() is not checked,
            // so a failed picture does not fail the test.
            if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty())
                dialog->grab().save(folder + "/certificate-chooser.png");
            modal::click(dialog->okButton());
            return true;
        },
        [&](SubdocEditorWindow& w) {
            const int n = w.описание()->НомерЗакладки("МПСертификат");
            // The field shows the owner's name, not the path of the chosen file; the path is
            // checked in the settings below.
            EXPECT_EQ(w.документ().value(n), "Иванов Иван");
        });
    // If the chooser never came up the list is empty, and the indexing below would be out of
    // range; ASSERT stops the test first.
    ASSERT_EQ(details.size(), 8);
    EXPECT_EQ(details[0], "Иванов Иван");
    EXPECT_EQ(details[1], "Проверка");
    EXPECT_EQ(details[2], "Организация: Проверка; Имя: Иванов Иван");
    EXPECT_EQ(details[3], details[2]);
    EXPECT_FALSE(details[4].isEmpty());
    // Checks the form, not a particular date: "01.02.2030 10:20:30" comes back unchanged, while
    // "2030-02-01" parses to an invalid date, whose text is empty and does not match.
    EXPECT_EQ(details[5], QDateTime::fromString(details[5], "dd.MM.yyyy HH:mm:ss").toString("dd.MM.yyyy HH:mm:ss"));
    EXPECT_FALSE(details[6].isEmpty());
    EXPECT_EQ(details[7], "");
    const ИсточникКлюча stored = НастройкиКлюча::прочитать();
    EXPECT_EQ(stored.сертификат, m_пара.сертификат);
    EXPECT_EQ(stored.ключ, m_пара.ключ);
    EXPECT_EQ(SettingsStore::value("Settings", "МПСертификатФайл"), m_пара.сертификат);
}

TEST_F(CertificateChooserOnScreen, AFileThatIsNoCertificateIsRefusedAndNothingIsStored) {
    const QString junk = m_keys.путь("junk.crt");
    ГОСТКлючиТеста::write(junk, "not a certificate");
    QString problem, warning;
    bool stayed = false;
    choose(
        [&](QWidget* up) {
            // This box comes up while the click on the chooser's OK below is still running, so the
            // callback is entered a second time, inside the first.
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                warning = box->text();
                // The two captions look alike, but the first is in Latin letters and the second in
                // Cyrillic; the second is tried only if the first click returns false.
                modal::click(box, "OK") || modal::click(box, "ОК");
                return false;
            }
            auto* dialog = qobject_cast<CertificateChooserDialog*>(up);
            if (!dialog)
                return false;
            type(dialog, "certificateFile", junk);
            type(dialog, "keyFile", m_пара.ключ);
            // Read before OK is pressed: the chooser has to name the problem as soon as the boxes
            // are filled, and the warning repeats it later.
            problem = label(dialog, "problem");
            modal::click(dialog->okButton());
            // By now the warning has been answered, so this tells whether the chooser outlived the
            // refusal. It is then closed with Cancel.
            stayed = dialog->isVisible();
            modal::click(dialog, "Отмена");
            return true;
        },
        [&](SubdocEditorWindow& w) { EXPECT_EQ(w.документ().value(w.описание()->НомерЗакладки("МПСертификат")), ""); });
    EXPECT_TRUE(problem.startsWith("Файл не содержит сертификата: " + junk)) << problem.toStdString();
    EXPECT_TRUE(warning.startsWith("Файл не содержит сертификата: " + junk)) << warning.toStdString();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(НастройкиКлюча::прочитать().сертификат, "");
}

// The owner's name and organisation as a real certificate gives them, each as long as a
// certificate's name may be (64 characters), and a certificate of a person with no organisation: each name is shown
// whole, every line of it inside its label, and an absent organisation shows no row.
TEST_F(CertificateChooserOnScreen, TheOwnersNameAndOrganisationAreShownWhole) {
    const struct {
        const char* name;
        const char* organisation;
    } cases[] = {
        {"Константинопольская-Преображенская Александра Владимировна",
         "ООО «Кадастровый центр Северо-Западного федерального округа»"},
        {"Иванов Иван Иванович", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ГОСТКлючиТеста::Пара пара =
            m_keys.создать("long", "gost2012_256", QString::fromUtf8(c.name), QString::fromUtf8(c.organisation));
        Shown owner, organisation;
        choose(
            [&](QWidget* up) {
                auto* dialog = qobject_cast<CertificateChooserDialog*>(up);
                if (!dialog)
                    return false;
                type(dialog, "certificateFile", пара.сертификат);
                type(dialog, "keyFile", пара.ключ);
                // New label texts change the layout through posted events; these are handled
                // first, so that the sizes measured next are the final ones.
                QApplication::processEvents();
                owner = показано(dialog, "owner");
                organisation = показано(dialog, "organisation");
                modal::screenshot("certificate-chooser-long", dialog);
                modal::click(dialog, "Отмена");
                return true;
            },
            [](SubdocEditorWindow&) {});
        EXPECT_EQ(owner.text, QString::fromUtf8(c.name));
        EXPECT_TRUE(owner.visible);
        EXPECT_TRUE(owner.whole);
        EXPECT_EQ(organisation.text, QString::fromUtf8(c.organisation));
        EXPECT_EQ(organisation.visible, *c.organisation != 0);
        // The label of an absent organisation is expected to be hidden, and the geometry of a
        // hidden label says nothing about its text.
        if (*c.organisation) {
            EXPECT_TRUE(organisation.whole);
        }
    }
}

// A certificate of a long subject (an organisation whose name holds a comma, a department, an
// e-mail) chosen with «Обзор...» in the file window: «Субъект:» and «Издатель:» show it whole at
// once, every line inside the label, its parts named in Russian and without escapes.
TEST_F(CertificateChooserOnScreen, ALongSubjectChosenWithBrowseIsShownWholeInRussian) {
    const QString certificate = m_keys.путь("subject.crt");
    // Makes a certificate signed with the fixture's own key, which is why the issuer is later
    // expected to equal the subject. -utf8 makes openssl read the Cyrillic subject as UTF-8.
    ASSERT_TRUE(ГОСТКлючиТеста::openssl(
        {"req", "-engine", "gost", "-x509", "-new", "-key", m_пара.ключ, "-md_gost12_256", "-subj",
         "/CN=Константинопольская-Преображенская Александра Владимировна/O=ООО «Кадастр, геодезия и "
         "картография Северо-Запада»/OU=Отдел межевания земельных участков/emailAddress=kadastr.severo-zapad@example.ru",
         "-utf8", "-days", "30", "-out", certificate}));
    Shown subject, issuer;
    choose(
        [&](QWidget* up) {
            // The file window opens inside the click on the browse button below; false is returned
            // because the chooser itself still has to be dealt with.
            if (auto* files = qobject_cast<QFileDialog*>(up)) {
                modal::typeAndAccept(files, certificate);
                return false;
            }
            auto* dialog = qobject_cast<CertificateChooserDialog*>(up);
            if (!dialog)
                return false;
            // Only the certificate is chosen, no key: both labels have to be filled from the
            // certificate alone.
            QTest::mouseClick(dialog->findChild<QPushButton*>("browseCertificate"), Qt::LeftButton);
            QApplication::processEvents();
            subject = показано(dialog, "subject");
            issuer = показано(dialog, "issuer");
            modal::screenshot("certificate-chooser-subject", dialog);
            if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty())
                dialog->grab().save(folder + "/certificate-chooser-subject.png");
            modal::click(dialog, "Отмена");
            return true;
        },
        [](SubdocEditorWindow&) {});
    // The parts are expected in the reverse of the order given to -subj: CN, O, OU, emailAddress
    // there, and the e-mail first and the name last here. The comma inside the organisation's name
    // must not split it, as parts are separated by "; ".
    EXPECT_EQ(subject.text, "Эл. почта: kadastr.severo-zapad@example.ru; Подразделение: Отдел межевания земельных "
                            "участков; Организация: ООО «Кадастр, геодезия и картография Северо-Запада»; Имя: "
                            "Константинопольская-Преображенская Александра Владимировна");
    EXPECT_EQ(issuer.text, subject.text);
    EXPECT_TRUE(subject.whole);
    EXPECT_TRUE(issuer.whole);
}

}  // namespace
