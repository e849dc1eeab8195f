/*
 * Runs three menu commands that work on documents outside the program: joining, converting and
 * opening a template. Each takes the current plan and fresh descriptions, gets its folder or path
 * from the print functions, and reports through the shared status line and message services. The
 * two long operations run under a wait cursor, which is removed before the outcome is reported.
 */
#include <QApplication>
#include <QFileInfo>

#include "print/widgets/AfterPrintCommands.h"

#include "app/Protocols.h"
#include "model/SectionTable.h"
#include "plan/CurrentDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "platform/DocumentOpener.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "print/PlanJoin.h"
#include "print/PlanPrinting.h"
#include "print/widgets/JoinDialog.h"

void СоединитьДокументыПлана(bool isOO, QWidget* parent) {
    PlanDocument& план = currentPlan();
    CurrentDescriptions описания;
    const QString папка = ПрочитатьНастройкиПечати(план, описания).папка;
    const QString имя = ИмяПланаДляПечати(план.файл().TextFile);
    // The same folder, name and `isOO` go to the dialog and later to the joining, so both work on
    // the same set of documents. An empty list means there is nothing to join, and the command
    // ends without a message.
    const QStringList документы = ВыбратьДокументыДляСоединения(план, описания, папка, имя, isOO, parent);
    if (документы.isEmpty())
        return;
    statusSink().showStatus(QStringLiteral("Идет соединение документов..."));
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. There is no
    // return between the two, and the restore comes before any message box, which would otherwise
    // show the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const QString итог = СоединитьПечатныеДокументы(документы, папка, имя, isOO, &error);
    QApplication::restoreOverrideCursor();
    // An empty result path is the sign of failure, and `error` then carries the text for the user.
    if (итог.isEmpty()) {
        statusSink().showStatus(QStringLiteral("Документы не соединены."));
        prompter().message(error, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    statusSink().showStatus(QStringLiteral("Документы соединены: ") + QFileInfo(итог).fileName());
    // A failure to open is reported on its own: the joined document has already been made and
    // stays where it is.
    if (!documentOpener().openDocument(итог))
        prompter().message(QStringLiteral("Документ \"%1\" не удалось открыть.").arg(итог), MessageButtons::Ok,
                           MessageIcon::Warning);
}

void ПреобразоватьДокументыВPDF() {
    CurrentDescriptions описания;
    const QString папка = ПрочитатьНастройкиПечати(currentPlan(), описания).папка;
    const std::optional<QStringList> files = fileChooser().openFiles(
        QStringLiteral("Выберите документы для преобразования в формат pdf"), папка,
        QStringLiteral("Документы (*.doc *.docx *.odt *.rtf *.xls *.xlsx *.ods);;Все файлы (*.*)"));
    // No value and an empty list are treated alike: the command ends before the status or the
    // cursor is touched.
    if (!files || files->isEmpty())
        return;
    statusSink().showStatus(QStringLiteral("Идет преобразование в формат pdf..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList pdf = ПреобразоватьВPDF(*files);
    QApplication::restoreOverrideCursor();
    // The length of the returned list is taken as the number of successes. With 5 files chosen and
    // 3 returned, `failed` is 2, the status reads "3 из 5" and the name of the protocol file
    // follows.
    const int failed = static_cast<int>(files->size() - pdf.size());
    statusSink().showStatus(QStringLiteral("Преобразовано в формат pdf: %1 из %2").arg(pdf.size()).arg(files->size()) +
                            (failed > 0 ? QStringLiteral(". Ошибки записаны в файл ") + ФайлПротокола(4) : QString()));
}

void ОткрытьШаблонВкладки(const QString& ключВкладки, const QString& подписьВкладки) {
    CurrentDescriptions описания;
    QString сообщение;
    // The tab's key gives the section and its caption gives the instance, so both strings must
    // come from the same tab.
    const int раздел = НомерРаздела(ключВкладки);
    const QString путь = ШаблонРазделаДляОткрытия(currentPlan(), описания, раздел, ЭкземплярВкладки(подписьВкладки),
                                                  сообщение);
    // An empty path means there is no template to open; the reason was put into `сообщение` by the
    // call above.
    if (путь.isEmpty()) {
        prompter().message(сообщение, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    if (!documentOpener().openDocument(путь))
        prompter().message(QStringLiteral("Шаблон \"%1\" не удалось открыть.").arg(путь), MessageButtons::Ok,
                           MessageIcon::Warning);
}
