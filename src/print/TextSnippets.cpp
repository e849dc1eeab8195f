/*
 * Turns a plain text file into menu items and a chosen item into text for the conclusion. Loading
 * first makes sure the file exists, then reads it and splits it at empty lines, with the separator
 * and the edit command appended as ordinary items. The position of an item in that list is the
 * index that the insertion step expects, so the list must be passed on in the same order, empty
 * items included.
 */
#include <QFileInfo>

#include "print/TextSnippets.h"

#include "app/Globals.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "print/TemplateText.h"

namespace ФрагментыТекста {

// The lines hold no empty line between them, so that, once written to the file and read back, they
// form one snippet rather than five.
const QStringList& СтрокиПоУмолчанию() {
    static const QStringList lines = {
        QStringLiteral("Согласование границ земельного участка, расположенного по адресу: ________, проводилось с "
                       "учетом приказа №412, ФЗ №221:"),
        QStringLiteral("- Согласование участков границ __________ не требуется, т.к. в ГКН сведения об указанных "
                       "участках границ содержатся как уточненные."),
        QStringLiteral("- Участки границ  _____ - не являются предметом согласования в соответствии со ст.39 ФЗ "
                       "\"О ГКН\" (не разграниченная государственная собственность, права не зарегистрированы)."),
        QStringLiteral("Предельные размеры земельных участков, предоставляемых гражданам в собственность на "
                       "территории муниципального образования \"_______\" установлены __________."),
        QStringLiteral("В результате проведения работ закрепление точек границ долговременными межевыми знаками не "
                       "производилось, т.к. это не предусмотрено договором на выполнение работ."),
    };
    return lines;
}

QString ПутьФайла(const QString& папкаПрограммы) { return Paths::join(папкаПрограммы, QStringLiteral("temp.txt")); }

QString ПутьФайла() { return ПутьФайла(ПапкаПрограммы()); }

// Only the existence of the path is tested: a file that is there, even an empty one, keeps its
// content, and `error` is then left untouched.
bool СоздатьЕслиНет(const QString& путь, QString* error) {
    if (QFileInfo::exists(путь))
        return true;
    return TextFile::writeLines(путь, СтрокиПоУмолчанию(), error);
}

QStringList РазобратьФрагменты(const QString& текст) {
    // Every line end as LF; the separators appended as the menu's two last items.
    QString text = текст;
    // The pairs go first: were CR replaced before them, each CR LF would become two LF and split a
    // snippet at every line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    // The leading "\n\n" closes the last snippet. Line ends already standing at the end of the
    // text join the same run, so they add no empty item.
    text += QStringLiteral("\n\n") + Разделитель + QStringLiteral("\n\n") + РедактироватьШаблон;
    QStringList items;
    QString current;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (text[i] != u'\n') {
            current += text[i++];
            continue;
        }
        // The whole run is counted before deciding: "a\nb\n\n\nc" gives "a\r\nb" and "c". A line
        // holding only blanks breaks the run and so does not separate.
        qsizetype run = 0;
        while (i < n && text[i] == u'\n')
            ++run, ++i;
        if (run == 1) {
            current += QStringLiteral("\r\n");
        } else {
            items.append(current);
            current.clear();
        }
    }
    // The edit command has no line end after it, so the loop leaves it in `current`.
    items.append(current);
    return items;
}

QStringList ЗагрузитьФрагментыТекста(const QString& путь) {
    СоздатьЕслиНет(путь);
    // The result of the creation is not needed here: if nothing can be read, the empty text still
    // yields three items, an empty one, "-" and the edit command.
    const std::optional<QString> text = TextFile::readAll(путь);
    return РазобратьФрагменты(text.value_or(QString()));
}

Выбор ВставитьФрагментТекста(const QStringList& фрагменты, int индекс, const PlanDocument& план,
                             PlanDescriptions& описания) {
    if (индекс < 0 || индекс >= фрагменты.size())
        return {};
    const QString& фрагмент = фрагменты[индекс];
    // The edit command is recognised by its text, not by its place in the list.
    if (фрагмент == РедактироватьШаблон)
        return {Выбор::Вид::Редактировать, {}};
    // A new expander for each insertion, because it keeps the section instances it has read and
    // the plan may change between two clicks.
    ШаблонТекста шаблон(план, описания);
    return {Выбор::Вид::Вставить, шаблон.РазвернутьШаблон(1, фрагмент)};
}

QString ПодписьПункта(const QString& фрагмент, int длина) {
    QString caption = фрагмент;
    caption.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    caption.replace(u'\n', u' ').replace(u'\r', u' ').replace(u'\t', u' ');
    // With the default of 90, a caption of 100 characters keeps its first 87 and gets three dots,
    // 90 in total.
    if (caption.size() > длина)
        caption = caption.left(std::max(длина - 3, 0)) + QStringLiteral("...");
    return caption;
}

}  // namespace ФрагментыТекста
