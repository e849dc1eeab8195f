/*
 * Fills a description set in memory, so that a test gets known fields from code alone. The
 * constructor adds them section by section, and the number each addField call returns is kept in a
 * public member where a test may need it. The same number goes to field() to set what the addField
 * call did not, such as a hint or a classifier, so those lines must follow the call.
 */
#pragma once

#include "support/FixtureDescriptions.h"

// A small description set with fields of every kind on the title sheet, the width option
// in the contents section, a formed parcel with the fields its carry-over copies, and one
// field in every other section.
class SampleDescriptions : public FixtureDescriptions {
public:
    // None of these has an initialiser: the constructor assigns every one, and a member added here
    // without its addField call would hold an indeterminate value. The order here is not the order
    // of adding: titleCaption stands seventh but is added first.
    int titleText, titleMemo, titleCombo, titleDate, titleYes, titleNo, titleCaption, titleRule, titleBrowse,
        titleFill, titleHidden, titleTable, titleCalc, widthOption, parcelNumber, parcelAddress, parcelExtra,
        parcelDate, parcelTick, parcelPoints, parcelArea;

    SampleDescriptions() {
        titleCaption = addField(РазделТитульныйЛист, "", "Надпись", "Общие сведения");
        titleText = addField(РазделТитульныйЛист, "КРЗаказчик", "Текст", "! * Заказчик кадастровых работ");
        field(titleText).hint = "(фамилия, имя, отчество)";
        field(titleText).maxLength = "255";
        titleMemo = addField(РазделТитульныйЛист, "КРЦель", "Текст", "Цель кадастровых работ", "3");
        titleCombo = addField(РазделТитульныйЛист, "КРВид", "Комбо", "Вид работ");
        field(titleCombo).classifier = "dWorks";
        // Parallel lists, one position per entry: the second entry is "dWorks", "02", "Уточнение
        // границ", "1". The name is repeated for each entry and matches the classifier set on
        // titleCombo. The assignment replaces the whole set, so further entries belong in these
        // lists, at the same position in all four.
        classifiers = НаборСправочников::изМассивов({"dWorks", "dWorks"}, {"01", "02"},
                                                    {"Образование участка", "Уточнение границ"}, {"", "1"});
        titleDate = addField(РазделТитульныйЛист, "КРДата", "Дата", "Дата подготовки");
        titleRule = addField(РазделТитульныйЛист, "", "Разделитель", "");
        titleYes = addField(РазделТитульныйЛист, "КРПечать", "ГалочкаДа", "Печатать титульный лист");
        titleNo = addField(РазделТитульныйЛист, "КРЭлектр", "ГалочкаНет", "Только электронный документ");
        titleBrowse = addField(РазделТитульныйЛист, "КРПапка", "Обзор", "Папка документов");
        field(titleBrowse).mode = "5";
        titleFill = addField(РазделТитульныйЛист, "КРИнженер", "Исправить", "");
        titleHidden = addField(РазделТитульныйЛист, "КРИнженерXML", "ТекстН", "", "0");
        titleTable = addField(РазделТитульныйЛист, "КРДокументы", "Таблица", "Перечень документов", "4");
        titleCalc = addField(РазделТитульныйЛист, "КРСумма", "Расчет", "", "0");
        // Columns are tied to their table by its key, not by titleTable, so a changed key must be
        // changed in both calls.
        addColumns("КРДокументы", {{.key = "КРДНаим", .caption = "Наименование", .width = "45"},
                                   {.key = "КРДРекв", .caption = "Реквизиты", .width = "40"}});
        // The two literals join into one caption; the space ending the first keeps the words
        // apart.
        widthOption = addField(РазделСодержание, "МПШиринаГраф", "ГалочкаДа",
                               "Сохранять ширину граф таблиц и устанавливать прежнюю ширину при открытии, "
                               "создании, добавлении разделов");
        // The numbers of this field and the next are not kept, which leaves the key to find them
        // by.
        addField(РазделИсходныеДанные, "ИДОснова", "Текст", "Сведения о геодезической основе");
        addField(РазделИзмеренияРасчеты, "ИРМетод", "Текст", "Метод измерений");
        parcelNumber = addField(РазделОбразуемыеУчастки, "ОУНомерЗемУч", "Текст", "! * Обозначение участка");
        parcelAddress = addField(РазделОбразуемыеУчастки, "ОУАдрес", "Текст", "Адрес");
        parcelExtra = addField(РазделОбразуемыеУчастки, "ОУДопНаименованиеУ", "Текст", "Дополнительно");
        parcelDate = addField(РазделОбразуемыеУчастки, "ОУДата", "Дата", "Дата");
        parcelTick = addField(РазделОбразуемыеУчастки, "ОУВыгрузить", "ГалочкаДа", "Выгружать");
        parcelPoints = addField(РазделОбразуемыеУчастки, "ОУТочки", "Таблица", "Координаты", "5");
        parcelArea = addField(РазделОбразуемыеУчастки, "ОУПлощадь", "Расчет", "", "0");
        addColumns("ОУТочки", {{.key = "ОУТОбозн", .caption = "Обозначение", .width = "25"},
                               {.key = "ОУТX", .caption = "X", .width = "30", .format = "00"},
                               {.key = "ОУТY", .caption = "Y", .width = "20", .format = "00"},
                               {.key = "ОУТТип", .caption = "Тип точки", .width = "10", .editor = "1"}});
        // The section number makes each key distinct: section 12 would get "Поле12". Sections
        // before the starting one are not reached here and need their fields added above.
        for (int s = РазделИзмененныеУчастки; s < ЧислоРазделов; ++s)
            addField(s, QStringLiteral("Поле%1").arg(s), "Текст", QStringLiteral("Поле раздела %1").arg(s));
    }
};
