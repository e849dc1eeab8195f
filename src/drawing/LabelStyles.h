#pragma once

#include <QString>

#include <array>
#include <optional>

// The fonts of the three kinds of labels of a printed drawing, from the eighteen label-style
// fields of the settings section: point labels (0), plot labels (1), line-length labels (2).
struct СтильПодписи {
    QString шрифт;          // empty: the template's default font
    float размер = 0;       // points; 0: not set
    bool курсив = false;
    bool жирный = false;
    bool подчеркнутый = false;
    int цвет = 0;           // R + 256*G + 65536*B; -1: not set
    bool operator==(const СтильПодписи&) const = default;
};

enum ВидПодписи : int { ПодписиТочек = 0, ПодписиУчастков = 1, ПодписиДлин = 2 };

// The field keys of one kind of label.
struct ПоляСтиляПодписи {
    QString шрифт, размер, жирный, курсив, подчеркивание, цвет;
};
const std::array<ПоляСтиляПодписи, 3>& ПоляСтилейПодписей();

// What the label styles read of the plan: a field's text, and whether a check-box field is
// ticked; nothing when the current description has no such field.
class ПоляНастроекПодписей {
public:
    virtual ~ПоляНастроекПодписей() = default;
    virtual std::optional<QString> текст(const QString& ключ) const = 0;
    virtual std::optional<bool> отмечено(const QString& ключ) const = 0;
};

// The three records from the fields. A missing field leaves its property reset (empty name,
// size 0, flag off, colour 0). The size is the number the text begins with ("," read as "."),
// 0 for an empty text or one beginning with a minus; the colour is -1 for an empty field, else
// the whole number the text holds, 0 when it holds none.
std::array<СтильПодписи, 3> ПрочитатьСтилиПодписей(const ПоляНастроекПодписей& поля);

// `СтилиПодписей`: the records the printing of a drawing takes its label fonts from, and
// `ПараметрыСимволов`, which replaces them with the values of the fields now.
std::array<СтильПодписи, 3>& СтилиПодписей();
void ПараметрыСимволов(const ПоляНастроекПодписей& поля);
