/*
 * Serves the browse button of a field: the field's description decides the action, a chooser or
 * nested editor runs, and an accepted result goes into the window's document. Attachments take the
 * longest path: the dialog's settings are worked out from the field's text, the main window's
 * section and the XML version, then the chosen name is checked and shortened before it is stored.
 * The folder remembered between choices is shared state, reached by reference and updated here.
 */
#include <QComboBox>
#include <QDir>
#include <QFileInfo>

#include "subdoc/widgets/SubdocBrowseButtons.h"

#include "platform/KeySettings.h"
#include "platform/widgets/CertificateChooserDialog.h"
#include "app/Globals.h"
#include "editor/CellAttachments.h"
#include "editor/CommandRegistry.h"
#include "editor/FieldFilePickers.h"
#include "editor/SectionEditorEngine.h"
#include "plan/FileNameHelpers.h"
#include "plan/PlanDocument.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocNestedRules.h"
#include "subdoc/widgets/SubdocCommandWindow.h"
#include "subdoc/widgets/SubdocNestedEditing.h"
#include "subdoc/widgets/SubdocNestedOwner.h"
#include "subdoc/widgets/SubdocPrintDialogs.h"
#include "subdoc/widgets/SubdocStatusScope.h"

namespace {

const QString ФайлНеВыбран = QStringLiteral("Файл не выбран.");
const QString КлючИсходныхДанных = QStringLiteral("ИсходныеДанные");

QString растры(const QString& папкаПрограммы) { return папкаПрограммы + u'/' + ИменаПапок::Растры; }

void предупредить(const QString& text) { prompter().message(text, MessageButtons::Ok, MessageIcon::Warning); }

}  // namespace

// Chooses the starting folder in order: the folder of the field's text, the program's raster
// folder when that text has none, and for an empty field or pdfOnly the remembered folder, with
// the raster folder as its fallback. The filter depends on the section and version: in
// "ИсходныеДанные" version 8 offers documents and versions 5 to 7 images, while version 4, or
// another section, gets the general picture filter.
ДиалогВыбораФайла ПараметрыВыбораФайла(const QString& текст, bool pdfOnly, const QString& ключВкладки, int версияXML,
                                       const QString& папкаРастров, const QString& папкаПрограммы) {
    ДиалогВыбораФайла д;
    const QString t = текст.trimmed();
    if (!pdfOnly && !t.isEmpty()) {
        д.папка = ПапкаПути(t).trimmed();
        // The counterpart of ЗначениеВложения, which stores a file of the raster folder by its
        // bare name: a text without a folder is looked for there.
        if (д.папка.isEmpty())
            д.папка = растры(папкаПрограммы);
    }
    д.имя = QFileInfo(t).fileName();
    if (д.папка.isEmpty())
        д.папка = папкаРастров.isEmpty() ? растры(папкаПрограммы) : папкаРастров;
    const bool исходные = ключВкладки == КлючИсходныхДанных;
    д.статус = исходные && версияXML == 8 ? QStringLiteral("Выберите файл...") : QStringLiteral("Выберите файл изображения...");
    if (pdfOnly) {
        д.заголовок = QStringLiteral("Выбрать образ документа");
        д.фильтр = ФильтрОбразаДокумента;
    } else if (исходные && версияXML == 8) {
        д.заголовок = QStringLiteral("Выбрать файл");
        д.фильтр = ФильтрДокументовИсходных;
    } else if (исходные && версияXML >= 5) {
        д.заголовок = QStringLiteral("Выбрать файл изображения");
        д.фильтр = ФильтрИзображенийИсходных;
    } else {
        д.заголовок = QStringLiteral("Вставить изображение");
        д.фильтр = ФильтрРисунков;
        д.номерФильтра = 2;
    }
    return д;
}

// The folders are compared as text and must be equal, so a file in a subfolder of the raster
// folder keeps its whole path; a bare name there would lose the subfolder.
QString ЗначениеВложения(const QString& путь, const QString& папкаПрограммы) {
    return ПапкаПути(путь) == растры(папкаПрограммы) ? QFileInfo(путь).fileName() : путь;
}

// Climbs from a window to the window of its nested owner until an owner is the main window. For a
// window opened from a field of another one, which itself came from plan element 12, the second
// step reads the section of element 12. A negative kMain, a missing owner or an owner of another
// kind gives an empty key, and the depth limit ends the walk even if the chain were a loop.
QString SubdocBrowseButtons::ключВкладкиГлавного(const SubdocCommandWindow& window) {
    const SubdocCommandWindow* w = &window;
    for (int depth = 0; w && depth < 64; ++depth) {
        const ОписаниеПоддокумента* описание = w->описание();
        SubdocOwner* owner = описание ? описание->владелец : nullptr;
        if (!owner)
            return {};
        if (owner->главноеОкно())
            return w->request().kMain < 0 ? QString() : owner->описание().ЗаклРаздел(ИндексОписания(w->request().kMain));
        const auto* nested = dynamic_cast<const SubdocNestedOwner*>(owner);
        w = nested ? &nested->окно() : nullptr;
    }
    return {};
}

void SubdocBrowseButtons::ОбзорЗначения(int n) {
    ОписаниеПоддокумента* описание = m_window.описание();
    SectionEditorEngine* engine = m_window.engine();
    if (!описание || !engine || n < 0)
        return;
    // Stays empty when no valid tab is selected; the decision below is then made without a
    // caption.
    QString подпись;
    if (engine->selectedTab() >= 0 && engine->selectedTab() < engine->tabs().size())
        подпись = engine->tabs()[engine->selectedTab()].caption;
    const ДействиеОбзораПоддокумента действие = РешитьОбзорЗначения(*описание, n, подпись);
    using Вид = ДействиеОбзораПоддокумента::Вид;
    if (действие.вид == Вид::Редактирование) {
        // The nested window reports in its own status bar.
        m_window.УбратьКомбо();
        m_nested.ТекущееПоле = действие.поле;
        m_nested.ТекущееПолеТекста = действие.полеТекста;
        m_nested.Редактирование(false);
        m_nested.ТекущееПоле = -1;
        m_nested.ТекущееПолеТекста = -1;
        return;
    }
    PlanDocument& документ = m_window.документ();
    // Lives until the function returns, so what the choosers below report through statusSink()
    // lands in this window's status bar.
    SubdocStatusScope status(m_window.statusBar());
    switch (действие.вид) {
    case Вид::Ничего:
    case Вид::Редактирование:
        return;
    case Вид::ОбразДокумента:
    case Вид::Файл:
        ВыбратьФайл(n, действие.вид == Вид::ОбразДокумента);
        return;
    case Вид::ФайлСертификатов: {
        // The path is kept as chosen: the file stays where the organisation keeps it.
        const QString current = документ.value(n).trimmed();
        // The chooser starts at the folder of the current file, or at the home folder when the
        // field is empty.
        const QString folder = current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath();
        const std::optional<QString> chosen =
            fileChooser().openFile(описание->ЗаклНадпись(ИндексОписания(n)), folder,
                                   QStringLiteral("Сертификаты (*.pem *.crt *.cer);;Все файлы (*)"));
        if (!chosen || chosen->trimmed().isEmpty()) {
            statusSink().showStatus(ФайлНеВыбран);
            return;
        }
        документ.setValue(n, chosen->trimmed());
        return;
    }
    case Вид::Папка: {
        const QString current = документ.value(n);
        const QString folder = ВыбратьПапкуДляЯчейки(current, описание->ЗаклИмя(ИндексОписания(n)));
        // An unchanged folder is not written, since a write would mark the sub-document unsaved.
        if (folder != current)
            документ.setValue(n, folder);
        return;
    }
    case Вид::Шаблон:
        ВыбратьШаблонПоля(документ, n);
        return;
    case Вид::Шрифт:
        выбратьШрифт(n);
        return;
    case Вид::Цвет:
        ВыбратьЦветПоля(документ, n);
        return;
    case Вид::Сертификат: {
        // Only the locations are stored, in keys of their own; the field shows the subject.
        CertificateChooserDialog dialog(НастройкиКлюча::прочитать(), m_window.окно());
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Reached only after the dialog was accepted; cancelling leaves both the stored key
        // settings and the field as they were.
        НастройкиКлюча::записать(dialog.источник());
        документ.setValue(n, dialog.описание());
        return;
    }
    }
}

// Sets up no status scope of its own and relies on the one its caller holds. Without a print
// dialog service it reports the command as unavailable; a cancelled choice leaves the field alone.
void SubdocBrowseButtons::выбратьШрифт(int n) {
    ДиалогиПечати* dialogs = диалогиПечати();
    if (!dialogs) {
        statusSink().showStatus(ТекстНедоступнойКоманды(QStringLiteral("Шрифт")));
        return;
    }
    const std::optional<QString> font = dialogs->выбратьШрифт(m_window.документ().value(n), m_window.окно());
    if (font)
        m_window.документ().setValue(n, *font);
}

void SubdocBrowseButtons::ВыбратьФайл(int n, bool pdfOnly) {
    ОписаниеПоддокумента* описание = m_window.описание();
    if (!описание)
        return;
    SubdocStatusScope status(m_window.statusBar());
    PlanDocument& документ = m_window.документ();
    const QString программа = ПапкаПрограммы();
    // A reference, so the assignments below change the remembered folder itself for later choices.
    QString& последняя = ПапкаРастровПоследняя();
    const ДиалогВыбораФайла д = ПараметрыВыбораФайла(документ.value(n), pdfOnly, ключВкладкиГлавного(m_window),
                                                     описание->ВерсияXML(), последняя, программа);
    statusSink().showStatus(д.статус);
    // A remembered folder that is empty or has disappeared is replaced by the raster folder, or by
    // the program folder when that doesn't exist either.
    if (!QFileInfo(последняя).isDir())
        последняя = QFileInfo(растры(программа)).isDir() ? растры(программа) : программа;
    int filter = д.номерФильтра;
    const std::optional<QString> chosen =
        fileChooser().openFileWithFilter(д.заголовок, д.папка, д.имя, filterFromWindowsForm(д.фильтр), filter);
    // No value means that nothing was chosen, which only the status line reports; an empty name
    // further down also brings a warning.
    if (!chosen) {
        statusSink().showStatus(ФайлНеВыбран);
        return;
    }
    const QString name = chosen->trimmed();
    // Remembered before the name is checked, so even a refused file moves the folder for the next
    // choice.
    if (!ПапкаПути(name).isEmpty())
        последняя = ПапкаПути(name);
    if (name.isEmpty()) {
        statusSink().showStatus(ФайлНеВыбран);
        предупредить(QStringLiteral("Файл не был выбран."));
        return;
    }
    // The file's own name is checked: the folders of a path are the system's business.
    QString bad;
    НедопустимыйСимволВИмени(QFileInfo(name).fileName(), bad, false);
    if (!bad.isEmpty()) {
        предупредить(СообщениеНедопустимыйСимвол(bad));
        statusSink().showStatus(ФайлНеВыбран);
        return;
    }
    if (!QFileInfo(name).isFile()) {
        statusSink().showStatus(ФайлНеВыбран);
        предупредить(QStringLiteral("Файл не существует."));
        return;
    }
    // The field is written only here, after every check has passed, so each earlier return leaves
    // its old value.
    документ.setValue(n, ЗначениеВложения(name, программа));
    statusSink().showStatus(QStringLiteral("Файл успешно выбран."));
}
