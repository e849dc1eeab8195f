/*
 * Gives a section instance of the open plan a raster registration, either made anew in the viewer
 * from an image file or copied from an existing record. Each command first passes общееНачало,
 * which finds the target from the selected tab and asks before an existing registration is
 * replaced. The two copying commands differ in where their ЭкземплярыРастров comes from and then
 * share скопироватьРастр. The target record in РастрыРазделов() is written at the very end of
 * either path, so a cancelled command leaves it as it was.
 */
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "drawing/RasterCommands.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "app/UserFolders.h"
#include "drawing/DrawingModel.h"
#include "model/QuotedLine.h"
#include "model/SectionTable.h"
#include "plan/FileNameHelpers.h"
#include "plan/PlanFileFormat.h"
#include "platform/CodePage.h"
#include "platform/FileChooser.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

const QString растрНеВставлен = QStringLiteral("Растр не вставлен.");
const QString готовоРастр = QStringLiteral("Готово.");
const QString выберитеРаздел = QStringLiteral("Выберите раздел, из которого нужно перенести параметры растра...");

void статус(const QString& text) { statusSink().showStatus(text); }

void предупреждение(const QString& text) {
    prompter().message(text, MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
}

// Sections count from 0, instances from 1.
struct МестоРастра {
    int раздел = 0;
    int экземпляр = 1;
};

// The section instance of the selected tab, after the checks every raster command makes first.
std::optional<МестоРастра> общееНачало(const СредаРастров& среда, bool вставка) {
    МестоРастра место;
    место.раздел = НомерРаздела(среда.ключВкладки());
    const double n = ЧислоИзЦифр(среда.подписьВкладки());
    // The range is tested while the number is still a double, because converting an out-of-range
    // double to int is undefined. A caption that yields no usable number means instance 1.
    место.экземпляр = n >= 1 && n <= ТаблицаРастров::ЧислоЭкземпляров ? static_cast<int>(n) : 1;
    // This test comes before the table lookup below, so a tab without a raster section never
    // reaches it.
    if (!РазделСРастром(место.раздел)) {
        if (вставка)
            статус(растрНеВставлен);
        предупреждение(QStringLiteral("В этом разделе нет таблиц с координатами точек, поэтому в растре нет "
                                      "необходимости. Выберите другой раздел и повторите операцию."));
        return std::nullopt;
    }
    // "Yes" deletes nothing yet. The old record stays in the table until a new one is written over
    // it, so giving up at a later step still keeps it.
    if (РастрыРазделов().запись(место.раздел, место.экземпляр).Зарегистрирован &&
        prompter().message(QStringLiteral("В этом разделе уже существует растр. Удалить его и зарегистрировать "
                                          "новый растр?"),
                           MessageButtons::YesNo, MessageIcon::Warning, НазваниеПрограммы) != Answer::Yes) {
        if (вставка)
            статус(QStringLiteral("Вставка растра отменена, оставлен прежний растр."));
        return std::nullopt;
    }
    return место;
}

// The folder a file dialog opens in: the one last used, else the program's own, else the
// program folder.
QString папкаДиалога(const QString& последняя, const QString& своя) {
    // The remembered folder may have been removed or renamed since, hence the test that it still
    // exists.
    if (!последняя.trimmed().isEmpty() && QFileInfo(последняя).isDir())
        return последняя;
    const QString папка = Paths::dataRoot() + u'/' + своя;
    return QFileInfo(папка).isDir() ? папка : Paths::dataRoot();
}

// The copy dialog over a source, and the chosen registration copied into the instance.
void скопироватьРастр(СредаРастров& среда, const МестоРастра& место, const ЭкземплярыРастров& источник) {
    const std::vector<ПунктРастра> пункты = СписокРастров(источник);
    // Returning here keeps the promise made to выбратьРастр that its list is never empty.
    if (пункты.empty()) {
        предупреждение(QStringLiteral("В данном межевом плане нет зарегистрированных растров, которые можно было бы "
                                      "скопировать в этот раздел."));
        статус(готовоРастр);
        return;
    }
    const std::optional<ПунктРастра> выбор = среда.выбратьРастр(пункты, *источник.растры);
    if (!выбор) {
        статус(готовоРастр);
        return;
    }
    // Taken by value because the source may be the very table that is written two lines below.
    const РастрРаздела копия = источник.растры->запись(выбор->раздел, выбор->экземпляр);
    // Compared before the write, as afterwards the two would always be equal. Choosing the
    // target's own entry, or one with an equal record, leaves the plan unmarked.
    const bool изменен = !(РастрыРазделов().запись(место.раздел, место.экземпляр) == копия);
    РастрыРазделов().записать(место.раздел, место.экземпляр, копия);
    // The copy is a change of the plan: without the mark, closing the plan would lose it.
    if (изменен)
        среда.планИзменен();
    статус(QStringLiteral("Растр зарегистрирован."));
    prompter().message(QStringLiteral("Растр зарегистрирован в данном разделе."), MessageButtons::Ok,
                       MessageIcon::Information, НазваниеПрограммы);
}

// Created on the first call and kept until the program ends, so the pointer captured by источник()
// stays valid.
ЭкземплярыДругогоПлана& экземплярыДругогоПлана() {
    static ЭкземплярыДругогоПлана instances;
    return instances;
}

}  // namespace

std::vector<ПунктРастра> СписокРастров(const ЭкземплярыРастров& источник) {
    std::vector<ПунктРастра> пункты;
    // A source with an unset function or no table gives an empty list; calling an empty
    // std::function would throw.
    if (!источник.растры || !источник.число || !источник.есть)
        return пункты;
    for (int i = 0; i < ЧислоРазделов; ++i) {
        // Instance numbers are used as array indices, so the highest usable one is
        // ЧислоЭкземпляров - 1. A count of 0 skips the section.
        const int n = std::min(источник.число(i), ТаблицаРастров::ЧислоЭкземпляров - 1);
        for (int j = 1; j <= n; ++j) {
            // An instance needs both to exist in the plan and to hold a finished registration.
            if (!источник.есть(i, j) || !источник.растры->запись(i, j).Зарегистрирован)
                continue;
            QString текст = РазделЯрлык(i);
            if (j > 1)
                текст += QStringLiteral(" (%1)").arg(j);
            пункты.push_back({текст, i, j});
        }
    }
    return пункты;
}

// The result refers to this object and to `растры` without owning either, so both must outlive it.
// A section or instance out of range answers 0 or false instead of indexing the arrays.
ЭкземплярыРастров ЭкземплярыДругогоПлана::источник(const ТаблицаРастров& растры) const {
    ЭкземплярыРастров result;
    result.число = [this](int s) { return s >= 0 && s < ТаблицаРастров::ЧислоРазделов ? число[static_cast<size_t>(s)] : 0; };
    result.есть = [this](int s, int j) {
        return ТаблицаРастров::вПределах(s, j) && есть[static_cast<size_t>(s)][static_cast<size_t>(j)];
    };
    result.растры = &растры;
    return result;
}

// For j = 7 the text shows 14%, then 7 colons and 43 dots. The clamp keeps the count of dots from
// going negative.
QString ТекстОткрытияФайла(int j) {
    j = std::clamp(j, 0, 50);
    return QStringLiteral("Открытие файла: ") + QString::number(2 * j) + QStringLiteral("% ") + QString(j, u':') +
           QString(50 - j, u'.');
}

void ПрочитатьРастрыДругогоПлана(const QByteArray& bytes, ЭкземплярыДругогоПлана& экземпляры, ТаблицаРастров& растры) {
    // Only the instances are reset here. Records already in `растры` stay, so the caller clears
    // that table first, as ПеренестиРастрИзФайла does.
    экземпляры = ЭкземплярыДругогоПлана{};
    const QString text = CodePage::decodeDetectingUtf8(bytes);
    const QList<QStringView> lines = ФорматПлана::РазбитьНаСтроки(text);
    const int step = std::max(1, static_cast<int>(lines.size() / 50));
    int i = 0, j = 0;
    for (QStringView line : lines) {
        if (++i > step) {
            ++j;
            i = 0;
            статус(ТекстОткрытияФайла(j));
            // The loop does not return to the event loop between lines, so the bar is told to
            // repaint itself.
            statusSink().repaint();
        }
        const QStringList items = РазобратьСтрокиВКавычках(line.toString());
        if (items.isEmpty())
            continue;
        if (items[0] == ФорматПлана::СловоРаздел) {
            // QStringList::value gives an empty string for a missing field, so a short record is
            // read without running past its end.
            const int s = НомерРаздела(items.value(1));
            if (s < 0 || s >= ТаблицаРастров::ЧислоРазделов)
                continue;
            bool ok = false;
            // The count is limited to the last array index, since the loop below writes flags up
            // to it.
            const int n = std::clamp(items.value(2).trimmed().toInt(&ok), 0, ТаблицаРастров::ЧислоЭкземпляров - 1);
            const size_t si = static_cast<size_t>(s);
            экземпляры.число[si] = ok ? n : 0;
            // A repeated record for the same section replaces the earlier one, so flags from that
            // one must not survive.
            экземпляры.есть[si].fill(false);
            // The flags start at field 3, right after the count. A count of "2" followed by "1"
            // and "0" means that instance 1 exists and instance 2 does not.
            for (int c = 1; c <= экземпляры.число[si]; ++c)
                экземпляры.есть[si][static_cast<size_t>(c)] = items.value(c + 2) == QStringLiteral("1");
        } else if (items[0] == ФорматПлана::СловоРастр) {
            ПрочитатьЗаписьРастра(items, растры);
        }
    }
}

void ВставитьРастр(СредаРастров& среда) {
    статус(QStringLiteral("Идет вставка растра..."));
    const std::optional<МестоРастра> место = общееНачало(среда, true);
    if (!место)
        return;
    ПапкиПользователя& папки = папкиПользователя();
    const QString папка = папкаДиалога(папки.ПапкаРастровПоследняя, ИменаПапок::Растры);
    статус(QStringLiteral("Выберите файл растрового изображения."));
    const std::optional<QString> выбор = fileChooser().openFile(
        QStringLiteral("Вставить растр"), папка,
        filterFromWindowsForm(QStringLiteral("Растры (*.bmp, *.jpg, *.gif)|*.bmp;*.jpg;*.gif|Все файлы (*.*)|*.*")));
    if (!выбор) {
        статус(растрНеВставлен);
        return;
    }
    статус(QStringLiteral("Идет вставка растра..."));
    const QString путь = выбор->trimmed();
    // The folder is remembered before the file is checked, so the next dialog opens there even
    // when this file is refused.
    if (!ПапкаПути(путь).isEmpty())
        папки.ПапкаРастровПоследняя = ПапкаПути(путь);
    if (путь.isEmpty()) {
        статус(растрНеВставлен);
        предупреждение(QStringLiteral("Растр не был вставлен."));
        return;
    }
    // The name is checked, not the path: "/" separates the folders here.
    QString недопустимый;
    НедопустимыйСимволВИмени(QFileInfo(путь).fileName(), недопустимый);
    if (!недопустимый.isEmpty()) {
        статус(растрНеВставлен);
        предупреждение(QStringLiteral("Обнаружен недопустимый символ в имени файла ") + недопустимый);
        return;
    }
    // isFile also turns away a folder, not just a missing path.
    if (!QFileInfo(путь).isFile()) {
        статус(растрНеВставлен);
        предупреждение(QStringLiteral("Файл не существует."));
        return;
    }
    // The new raster is registered apart: the instance keeps its record until the registration
    // completes, so closing the viewer or cancelling loses nothing.
    РастрРаздела новый;
    новый.ФайлРастра = путь;
    bool зарегистрирован = false;
    // The call returns when the viewer has closed, which is what lets the callback capture local
    // variables by reference. The callback may run while the viewer is still open, so the record
    // is stored and the plan marked at once.
    среда.зарегистрироватьВПросмотре(место->раздел, место->экземпляр, новый,
                                     [&](const РастрРаздела& растр) {
                                         РастрыРазделов().записать(место->раздел, место->экземпляр, растр);
                                         зарегистрирован = true;
                                         среда.планИзменен();
                                     });
    статус(зарегистрирован ? готовоРастр : QStringLiteral("Растр не был вставлен."));
}

void ЗарегистрироватьРастр(СредаРастров& среда) {
    const std::optional<МестоРастра> место = общееНачало(среда, false);
    if (!место)
        return;
    статус(выберитеРаздел);
    ЭкземплярыРастров источник;
    // The open plan is its own source here: existence is asked of the main window, the records
    // come from the same table the copy goes into.
    источник.число = [&среда](int s) { return среда.числоЭкземпляров(s); };
    источник.есть = [&среда](int s, int j) { return среда.экземплярЕсть(s, j); };
    источник.растры = &РастрыРазделов();
    скопироватьРастр(среда, *место, источник);
}

void ПеренестиРастрИзФайла(СредаРастров& среда) {
    // Emptied before any check, so even a command that is refused or cancelled leaves no records
    // from an earlier file.
    РастрыДругогоПлана().очистить();
    const std::optional<МестоРастра> место = общееНачало(среда, false);
    if (!место)
        return;
    статус(QStringLiteral("Выберите файл, из которого нужно перенести параметры растра..."));
    // The choice of another plan starts in the folder last used for plans, and changes it.
    QString& папкаПланов = папкиПользователя().ПапкаПланаПоследняя;
    // папкаПланов is a reference to the user's setting, so the assignment further down changes the
    // setting itself.
    const QString папка = папкаДиалога(папкаПланов, ИменаПапок::Планы);
    const std::optional<QString> выбор = fileChooser().openFile(
        QStringLiteral("Открыть"), папка,
        filterFromWindowsForm(QStringLiteral("Межевой план (*.vmr)|*.vmr|Все файлы (*.*)|*.*")));
    if (!выбор) {
        статус(QStringLiteral("Файл плана не выбран."));
        return;
    }
    const QString путь = выбор->trimmed();
    if (!ПапкаПути(путь).isEmpty())
        папкаПланов = ПапкаПути(путь);
    if (путь.isEmpty()) {
        статус(QStringLiteral("Файл не был выбран."));
        предупреждение(QStringLiteral("Файл не был выбран."));
        return;
    }
    if (!QFileInfo(путь).isFile()) {
        предупреждение(QStringLiteral("Файл не найден."));
        return;
    }
    QFile file(путь);
    if (!file.open(QIODevice::ReadOnly)) {
        предупреждение(QStringLiteral("Возникла ошибка при открытии файла: ") +
                       QString::number(static_cast<int>(file.error())) + u' ' + file.errorString() +
                       QStringLiteral(" Файл не был открыт."));
        статус(QStringLiteral("Файл не открыт."));
        return;
    }
    // The file is read whole and closed before parsing, so it is not held open while the copy
    // dialog waits.
    const QByteArray bytes = file.readAll();
    file.close();
    ЭкземплярыДругогоПлана& экземпляры = экземплярыДругогоПлана();
    ПрочитатьРастрыДругогоПлана(bytes, экземпляры, РастрыДругогоПлана());
    статус(выберитеРаздел);
    // The source points into two objects that outlive this command, and the chosen record is
    // copied out of them into the open plan.
    скопироватьРастр(среда, *место, экземпляры.источник(РастрыДругогоПлана()));
}
