#include <QFileInfo>

#include "editor/FieldFilePickers.h"

#include "app/Globals.h"
#include "app/UserFolders.h"
#include "editor/FieldButtons.h"
#include "platform/SettingsStore.h"
#include "plan/FileNameHelpers.h"
#include "plan/PlanDocument.h"
#include "platform/ColourChooser.h"
#include "platform/FileChooser.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// The messages of one picker.
struct Тексты {
    QString перед;       // the status before the choice
    QString отмена;      // the status of a cancel or of a refused name
    QString пустоеИмя;   // the box of an empty name
};

// What a picker says of a refused name, where it differs.
struct ТекстыОтказа {
    QString нетФайла = QStringLiteral("Файл не существует.");  // the box of a missing file
    QString недопустимоеИмя;  // the status of a forbidden character, when it is not `отмена`
};

// What the common course needs of a picker.
struct Выбор {
    QString заголовок;
    QString фильтр;
    int номерФильтра = 1;
    QString начальнаяПапка;  // where the dialog starts; the process's current folder stays
    QString* запомнитьПапку = nullptr;  // the remembered folder the choice updates
};

void предупредить(const QString& text) { prompter().message(text, MessageButtons::Ok, MessageIcon::Warning); }

// The common course: shows the choice, checks the name and gives the path to write, or
// nothing when the field keeps its text.
std::optional<QString> выбрать(const QString& current, const Выбор& выбор, const Тексты& тексты,
                               const ТекстыОтказа& отказ = {}) {
    statusSink().showStatus(тексты.перед);
    int filter = выбор.номерФильтра;
    const std::optional<QString> chosen =
        fileChooser().openFileWithFilter(выбор.заголовок, выбор.начальнаяПапка, QFileInfo(current).fileName(),
                                         filterFromWindowsForm(выбор.фильтр), filter);
    if (!chosen) {
        statusSink().showStatus(тексты.отмена);
        return std::nullopt;
    }
    const QString name = chosen->trimmed();
    // The folder is remembered even when the name is refused below.
    if (выбор.запомнитьПапку && !name.isEmpty())
        *выбор.запомнитьПапку = ПапкаПути(name);
    if (name.isEmpty()) {
        statusSink().showStatus(тексты.отмена);
        предупредить(тексты.пустоеИмя);
        return std::nullopt;
    }
    QString bad;
    НедопустимыйСимволВИмени(name, bad, false);
    if (!bad.isEmpty()) {
        предупредить(СообщениеНедопустимыйСимвол(bad));
        statusSink().showStatus(отказ.недопустимоеИмя.isEmpty() ? тексты.отмена : отказ.недопустимоеИмя);
        return std::nullopt;
    }
    if (!QFileInfo(name).isFile()) {
        statusSink().showStatus(тексты.отмена);
        предупредить(отказ.нетФайла);
        return std::nullopt;
    }
    return name;
}

// Writes the accepted choice into the field and says so.
void записать(PlanDocument& plan, int p, const std::optional<QString>& value, const QString& success) {
    if (!value)
        return;
    plan.setValue(p, *value);
    statusSink().showStatus(success);
}

bool папкаЕсть(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

const QString ФайлНеВыбран = QStringLiteral("Файл не выбран.");

// The folder a plan's setting names: as written when it is an existing folder given in full; a
// relative name means a folder under the program folder, whatever is current. "" when neither
// exists.
QString папкаНастройки(const QString& setting) {
    const QString name = setting.trimmed();
    if (name.isEmpty())
        return {};
    if (QFileInfo(name).isAbsolute() && папкаЕсть(name))
        return name;
    if (папкаЕсть(ПапкаПрограммы() + u'/' + name))
        return ПапкаПрограммы() + u'/' + name;
    return {};
}

}  // namespace

void ВыбратьФайлКладр(PlanDocument& plan, int p) {
    const QString current = plan.value(p).trimmed();
    QString folder = ПапкаПути(current);
    if (folder.isEmpty())
        folder = ПапкаПрограммы();
    const Выбор выбор{QStringLiteral("Выберите файл"), ФильтрКладр, 2, folder, nullptr};
    записать(plan, p, выбрать(current, выбор, {QStringLiteral("Выберите файл КЛАДР..."), ФайлНеВыбран, ФайлНеВыбран}),
             QStringLiteral("Файл КЛАДР успешно выбран."));
}

void ВыбратьФайлXML(PlanDocument& plan, int p, const QString& settingsFolder) {
    const QString current = plan.value(p).trimmed();
    ПапкиПользователя& folders = папкиПользователя();
    QString folder = ПапкаПути(current);
    if (folder.isEmpty() && папкаЕсть(folders.ПапкаXMLПоследняя))
        folder = folders.ПапкаXMLПоследняя;
    if (folder.isEmpty())
        folder = папкаНастройки(settingsFolder);
    if (folder.isEmpty())
        folder = ПапкаПрограммы() + u'/' + ИменаПапок::Экспорт;
    folders.ПапкаXMLПоследняя = folder;
    const Выбор выбор{QStringLiteral("Выберите файл"), ФильтрXML, 2, folder, &folders.ПапкаXMLПоследняя};
    записать(plan, p, выбрать(current, выбор, {QStringLiteral("Выберите XML-файл..."), ФайлНеВыбран, ФайлНеВыбран}),
             QStringLiteral("XML-файл успешно выбран."));
}

void ВыбратьZIPАрхив(PlanDocument& plan, int p, const QString& archiveFolder) {
    const QString current = plan.value(p).trimmed();
    ПапкиПользователя& folders = папкиПользователя();
    QString folder = current.isEmpty() ? QString() : ПапкаПути(current).trimmed();
    if (folder.isEmpty())
        folder = папкаНастройки(archiveFolder);
    if (folder.isEmpty() && папкаЕсть(folders.ПапкаZIPПоследняя))
        folder = folders.ПапкаZIPПоследняя;
    if (folder.isEmpty())
        folder = ПапкаПрограммы() + u'/' + ИменаПапок::Архив;
    folders.ПапкаZIPПоследняя = folder;
    const QString notChosen = QStringLiteral("ZIP-архив не выбран.");
    const Тексты тексты{QStringLiteral("Выберите ZIP-архив..."), notChosen, notChosen};
    const ТекстыОтказа отказ{QStringLiteral("ZIP-архив не существует."), ФайлНеВыбран};
    const Выбор выбор{QStringLiteral("Выберите ZIP-архив"), ФильтрZIP, 2, folder, &folders.ПапкаZIPПоследняя};
    записать(plan, p, выбрать(current, выбор, тексты, отказ), QStringLiteral("ZIP-архив успешно выбран."));
}

void ВыбратьИзображениеПоля(PlanDocument& plan, int p, bool document) {
    const QString current = plan.value(p).trimmed();
    ПапкиПользователя& folders = папкиПользователя();
    const QString rasters = ПапкаПрограммы() + u'/' + ИменаПапок::Растры;
    QString folder;
    if (!document && !current.isEmpty()) {
        if (prompter().message(ВопросЗаменыРастра, MessageButtons::YesNo, MessageIcon::Warning, {}, Answer::No) !=
            Answer::Yes)
            return;
        folder = ПапкаПути(current);
        if (folder.isEmpty())
            folder = rasters;
    } else if (document) {
        // A document's image is mostly a PDF the print wrote: the folder of the file chosen
        // before, else the printed documents' folder.
        const QString documents = ПапкаПрограммы() + u'/' + ИменаПапок::Документы;
        folder = current.isEmpty() ? QString() : ПапкаПути(current);
        if (!current.isEmpty() && folder.isEmpty())
            folder = rasters;
        if (!папкаЕсть(folder))
            folder = папкаЕсть(documents) ? documents
                     : folders.ПапкаРастровПоследняя.isEmpty() ? rasters
                                                               : folders.ПапкаРастровПоследняя;
    } else {
        folder = folders.ПапкаРастровПоследняя.isEmpty() ? rasters : folders.ПапкаРастровПоследняя;
    }
    if (!папкаЕсть(folders.ПапкаРастровПоследняя))
        folders.ПапкаРастровПоследняя = папкаЕсть(rasters) ? rasters : ПапкаПрограммы();
    const Выбор выбор{document ? QStringLiteral("Выбрать образ документа") : QStringLiteral("Вставить изображение"),
                      document ? ФильтрОбразаДокумента : ФильтрРисунков,
                      document ? 1 : 2,
                      folder,
                      &folders.ПапкаРастровПоследняя};
    const auto name = выбрать(current, выбор,
                              {QStringLiteral("Выберите файл изображения..."),
                               QStringLiteral("Изображение не вставлено."),
                               QStringLiteral("Изображение не было вставлено.")});
    // Only a picture in the rasters folder itself goes by its name; paths compared exactly.
    if (name && ПапкаПути(*name) == rasters)
        записать(plan, p, QFileInfo(*name).fileName(), QStringLiteral("Файл изображения успешно выбран."));
    else
        записать(plan, p, name, QStringLiteral("Файл изображения успешно выбран."));
}

void ВыбратьЦветПоля(PlanDocument& plan, int p) {
    bool ok = false;
    const int initial = plan.value(p).trimmed().toInt(&ok);
    const std::optional<int> colour = colourChooser().chooseColour(ok ? initial : 0);
    if (!colour) {
        statusSink().showStatus(QStringLiteral("Цвет не был выбран."));
        return;
    }
    plan.setValue(p, QString::number(*colour));
}

void ВыбратьШаблонПоля(PlanDocument& plan, int p) {
    const QString text = plan.value(p);
    const QString notChosen = QStringLiteral("Файл шаблона не был выбран.");
    int filter = ФильтрШаблона(text, SettingsStore::value(QStringLiteral("User"), QStringLiteral("iTmpExt"),
                                                            QStringLiteral("1")));
    statusSink().showStatus(QStringLiteral("Выберите файл шаблона..."));
    // The folder of the last choice, else the templates folder, else the program folder.
    ПапкиПользователя& folders = папкиПользователя();
    const QString templates = ПапкаПрограммы() + u'/' + ПапкаШаблонов;
    if (!QFileInfo(folders.ПапкаФайловПоследняя).isDir())
        folders.ПапкаФайловПоследняя = QFileInfo(templates).isDir() ? templates : ПапкаПрограммы();
    const std::optional<QString> chosen =
        fileChooser().openFileWithFilter(QStringLiteral("Открыть"), folders.ПапкаФайловПоследняя, QFileInfo(text).fileName(),
                                         filterFromWindowsForm(ФильтрыШаблонов), filter);
    if (!chosen) {
        statusSink().showStatus(notChosen);
        return;
    }
    const QString name = chosen->trimmed();
    if (name.isEmpty()) {
        statusSink().showStatus(notChosen);
        prompter().message(QStringLiteral("Файл не был выбран."), MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    if (QFileInfo(name).path() != u".")
        folders.ПапкаФайловПоследняя = QFileInfo(name).path();
    if (!РасширениеШаблона(name) &&
        prompter().message(ВопросРасширенияШаблона, MessageButtons::YesNo, MessageIcon::Warning, {}, Answer::No) !=
            Answer::Yes) {
        statusSink().showStatus(notChosen);
        return;
    }
    plan.setValue(p, ЗначениеШаблона(name, templates));
    SettingsStore::setValue(QStringLiteral("User"), QStringLiteral("iTmpExt"), QString::number(filter));
    statusSink().showStatus(QStringLiteral("Выбран файл шаблона: ") + QFileInfo(name).fileName());
}
