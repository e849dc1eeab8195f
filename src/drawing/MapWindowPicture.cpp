/*
 * Brings a snapshot of the front MapInfo window into a plan: the picture goes to disk and its file
 * name into a field of the plan. ВставитьКартинку runs the whole exchange: it checks the section,
 * its picture field and the exporter, asks the user, then connects, sends the statement and looks
 * for the written file. The plan is changed only after that file is found, so an early return
 * leaves it as it was. The helpers before it supply what the exchange passes along: the type, a
 * free path and the MapBasic statement.
 */
#include <QDir>
#include <QFileInfo>

#include "drawing/MapWindowPicture.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/FileNameHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// With Доступен() false, ВставитьКартинку stops before it connects. The other two overrides are
// there because the base declares them pure; Подключиться answers НеЗапущена, so a caller that
// skips the check still gets a failure.
class НедоступныйЭкспортерКарты final : public ЭкспортерКарты {
public:
    bool Доступен() const override { return false; }
    Подключение Подключиться() override { return Подключение::НеЗапущена; }
    void Выполнить(const QString&) override {}
};

// Shown in the status line for failures from the exporter's availability on. The refusals before
// that, and a No from the user, leave the status line alone.
const QString ошибкаВставкиКартинки = QStringLiteral("Ошибка вставки изображения окна карты из MapInfo.");

void предупредитьОКартинке(const QString& text) {
    prompter().message(text, MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
}

}  // namespace

template <>
ЭкспортерКарты& Service<ЭкспортерКарты>::fallback() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static НедоступныйЭкспортерКарты недоступный;
    return недоступный;
}

// The result goes into both the statement's Type clause and the file's extension, so it is limited
// to the four listed names. The value is not trimmed: "png" gives "PNG", but " png" gives "JPEG".
QString ТипКартинки(const QString& значение) {
    const QString тип = значение.toUpper();
    for (const char* известный : {"JPEG", "PNG", "BMP", "WMF"})
        if (тип == QLatin1String(известный))
            return тип;
    return QStringLiteral("JPEG");
}

QString СвободноеИмяКартинки(const QString& папкаРастров, const QString& имяПлана, const QString& подписьВкладки,
                             const QString& тип) {
    QString имя = QFileInfo(имяПлана.trimmed()).fileName();
    if (имя.endsWith(QStringLiteral(".vmr"), Qt::CaseInsensitive))
        имя.chop(4);
    QString подпись = подписьВкладки;
    подпись.remove(u'*');
    QString недопустимый;
    // Cleaned after the name and the caption are joined, so one pass covers both. The second
    // argument is required by the call; its content is not used here.
    const QString основа = НедопустимыйСимволВИмени(имя + u' ' + подпись, недопустимый);
    const QString расширение = u'.' + тип.toLower();
    // Ends at the first path where nothing exists, with no upper limit on i. The path is only
    // looked up, not created: the file appears when the exporter runs.
    for (int i = 0;; ++i) {
        const QString путь = папкаРастров + u'/' + основа + u' ' + (i >= 1 ? QStringLiteral(" (%1)").arg(i) : QString()) +
                             расширение;
        if (!QFileInfo::exists(путь))
            return путь;
    }
}

QString ОператорСохраненияОкна(const QString& путь, const QString& тип) {
    return QStringLiteral("Save Window FrontWindow() As \"") + путь + QStringLiteral("\" Type \"") + тип.toUpper() +
           u'"';
}

void ВставитьКартинку(PlanDocument& plan, const QString& ключВкладки, const QString& подписьВкладки,
                      const std::function<void()>& планИзменен) {
    const int раздел = НомерРаздела(ключВкладки);
    // The instance is read from the tab's caption. The range is tested while the number is still a
    // double, because converting one beyond int's range is undefined; a number outside
    // 1..МаксЭкземпляров means instance 1.
    const double n = ЧислоИзЦифр(подписьВкладки);
    const int экземпляр = n >= 1 && n <= МаксЭкземпляров ? static_cast<int>(n) : 1;
    if (!plan.ЭкземплярыРазделов(раздел, экземпляр)) {
        предупредитьОКартинке(QStringLiteral("Этот раздел не был добавлен. Сначала добавьте раздел кнопкой \"Добавить "
                                             "раздел\" в панели инструментов, после чего повторите операцию."));
        return;
    }
    // The key of the picture field is made from the section's own key. A negative index means the
    // description has no such field, so the section takes no picture.
    const int e = НомерЗакладки(QStringLiteral("КР") + РазделКлюч(раздел) + QStringLiteral("Чертеж"));
    if (e < 0) {
        предупредитьОКартинке(QStringLiteral("В этот раздел невозможно вставить изображение (картинку) из MapInfo. "
                                             "Выберите любой графический раздел и повторите операцию."));
        return;
    }
    ЭкспортерКарты& экспортер = экспортерКарты();
    // Asked before the questions below, so that the user does not confirm a replacement that
    // cannot be carried out.
    if (!экспортер.Доступен()) {
        const QString text = QStringLiteral(
            "Импорт изображения окна карты из MapInfo невозможен: программа MapInfo в этой системе не работает.");
        prompter().message(text, MessageButtons::Ok, MessageIcon::Information, НазваниеПрограммы);
        statusSink().showStatus(ошибкаВставкиКартинки);
        return;
    }
    // From here on the field is addressed by its element number, which joins the instance and the
    // description index.
    const int элемент = НомерЭлемента(экземпляр, e);
    // A field of blanks counts as empty and raises no question. After a Yes the old name still
    // stays in the field until the new file is found, so a failed import keeps it.
    if (!plan.value(элемент).trimmed().isEmpty() &&
        prompter().message(QStringLiteral("В этот раздел уже было вставлено изображение (картинка). Удалить ранее "
                                          "сохраненное изображение и импортировать другое изображение?"),
                           MessageButtons::YesNo, MessageIcon::Warning, НазваниеПрограммы) != Answer::Yes)
        return;
    // JPEG holds when the description has no type field. The type is read from instance 1,
    // whichever instance receives the picture.
    QString тип = QStringLiteral("JPEG");
    if (const int t = НомерЗакладки(QStringLiteral("КРТипКартинки")); t >= 0)
        тип = ТипКартинки(plan.value(НомерЭлемента(1, t)));
    const QString папкаРастров = Paths::dataRoot() + u'/' + ИменаПапок::Растры;
    const QString путь = СвободноеИмяКартинки(папкаРастров, plan.файл().TextFile, подписьВкладки, тип);
    if (prompter().message(
            QStringLiteral("Импортировать изображение окна карты из MapInfo? (Сначала откройте MapInfo, активируйте "
                           "окно карты, установите масштаб, выберите нужный фрагмент карты, придайте окну необходимые "
                           "размеры, нажмите кнопку Да в этом окне. Тип картинки по умолчанию: JPEG, тип выбирается на "
                           "вкладке Содержание.)"),
            MessageButtons::YesNo, MessageIcon::Question, НазваниеПрограммы) != Answer::Yes)
        return;
    statusSink().showStatus(QStringLiteral("Идет импорт изображения окна карты из MapInfo..."));
    // Connecting waits for the Yes above, since that question tells the user to open MapInfo and
    // arrange the window first.
    switch (экспортер.Подключиться()) {
    case ЭкспортерКарты::Подключение::Есть:
        break;
    case ЭкспортерКарты::Подключение::НеЗапущена:
        предупредитьОКартинке(QStringLiteral("Программа MapInfo не открыта. Откройте программу, активируйте окно "
                                             "карты, установите масштаб, выберите нужный фрагмент карты, придайте окну "
                                             "необходимые размеры и повторите попытку."));
        statusSink().showStatus(ошибкаВставкиКартинки);
        return;
    case ЭкспортерКарты::Подключение::Ошибка:
        предупредитьОКартинке(QStringLiteral("Произошла ошибка импорта."));
        statusSink().showStatus(ошибкаВставкиКартинки);
        return;
    }
    // Creates missing parent folders too and does nothing when the folder exists. Its result is
    // not tested: without the folder no file can appear, and the check below reports that.
    QDir().mkpath(папкаРастров);
    // Only the statement gets native separators; the Qt calls keep working with "/".
    экспортер.Выполнить(ОператорСохраненияОкна(QDir::toNativeSeparators(путь), тип));
    // Success only when MapInfo did write the picture: otherwise the field would name no file.
    if (!QFileInfo(путь).isFile()) {
        предупредитьОКартинке(QStringLiteral("Произошла ошибка импорта."));
        statusSink().showStatus(ошибкаВставкиКартинки);
        return;
    }
    // The name is stored without its folder, which is the same Растры folder under the data root
    // for each picture.
    plan.setValue(элемент, QFileInfo(путь).fileName());
    // Marked as changed before the callback, which refreshes the window's caption from the plan's
    // state. The callback may be empty, and calling an empty std::function would throw.
    plan.УстановитьПланИзменен(true);
    if (планИзменен)
        планИзменен();
    statusSink().showStatus(QStringLiteral("Импорт изображения окна карты из MapInfo успешно завершен."));
    prompter().message(QStringLiteral("Изображение окна карты было успешно сохранено в файле: ") + путь +
                           QStringLiteral(" . Это имя файла внесено в поле имени файла изображения в этом разделе. При "
                                          "печати изображение будет вставлено в текстовый документ, расположено так, "
                                          "как предусмотрено для графических изображений в шаблоне документа."),
                       MessageButtons::Ok, MessageIcon::Information, НазваниеПрограммы);
}
