#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "editor/widgets/FieldControls.h"

#include "app/widgets/ComboEdit.h"
#include "drawing/StylePictures.h"
#include "editor/ElementFamilies.h"
#include "editor/PageLayout.h"
#include "editor/widgets/CellEditorDelegate.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/TextGridModel.h"
#include "model/HelpTexts.h"
#include "plan/BuiltInColumnLists.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/ValueLists.h"

namespace {

const char* const кИндекс = "Index";
const char* const кЭлемент = "element";

// True while a control is being given the plan's value, so that it does not write it back.
int showing = 0;

struct Showing {
    Showing() { ++showing; }
    ~Showing() { --showing; }
};

// Inside the plan a line break is CR LF; the text controls use LF.
QString toControl(const QString& value) { return QString(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
QString fromControl(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void name(QWidget* control, СемействоЭлемента family, int n) {
    control->setObjectName(ИмяМассива(family, n));
    control->setProperty(кИндекс, ИндексВМассиве(n));
    control->setProperty(кЭлемент, n);
}

// The items of a combo field: its classifier's entries (narrowed by the document filter
// while the option "МПФильтр" is ticked), then the user's own list of the field in this
// instance. The user's lists belong to the program's plan; a plan of its own has none.
QStringList listItems(const PlanDocument& plan, PlanDescriptions& descriptions, int d, int n,
                      const FieldControls::ListItems& lists) {
    if (lists)
        if (std::optional<QStringList> own = lists(d))
            return *own;
    QStringList items;
    const QString classifier = descriptions.ЗаклСправочник(d);
    if (!classifier.isEmpty() && descriptions.справочники()) {
        QString prefix;
        const int filter = descriptions.НомерЗакладки(QStringLiteral("МПФильтр"));
        if (!descriptions.ЗаклРезерв(d).isEmpty() && filter >= 0 && plan.hasValue(filter) && plan.checked(filter))
            prefix = descriptions.ЗаклРезерв(d);
        items = ЭлементыСпискаКлассификатора(*descriptions.справочники(), classifier, prefix);
    }
    if (&plan == &currentPlan())
        items += спискиЗначений().элементыПоля(n);
    return items;
}

// The handler that writes a control's text into element n of the plan, unless the control is
// being given the plan's value.
auto storeText(PlanDocument& plan, int n) {
    return [&plan, n](const QString& text) {
        if (!showing)
            plan.setValue(n, text);
    };
}

void highlight(QWidget* control, bool on) {
    if (!on)
        return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(ЦветВыделенияПоля));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

QWidget* createValue(QWidget* page, PlanDocument& plan, PlanDescriptions& descriptions, int d, int n,
                     СемействоЭлемента family, const FieldControls::ListItems& lists) {
    const QString kind = descriptions.ЗаклВид(d);
    const bool highlighted = ЧислоОписания(descriptions.ЗаклВыделение(d)) == 1;
    const QString maxLength = descriptions.ЗаклМаксДлина(d);
    const bool limited = (kind == QStringLiteral("Текст") || kind == QStringLiteral("ТекстДата")) &&
                         !maxLength.isEmpty();
    switch (family) {
    case СемействоЭлемента::Text: {
        auto* edit = new QLineEdit(page);
        if (kind == QStringLiteral("Пароль"))
            edit->setEchoMode(QLineEdit::Password);
        if (limited && ЧислоОписания(maxLength) > 0)
            edit->setMaxLength(static_cast<int>(ЧислоОписания(maxLength)));
        highlight(edit, highlighted);
        QObject::connect(edit, &QLineEdit::textEdited, edit, storeText(plan, n));
        return edit;
    }
    case СемействоЭлемента::TextM: {
        auto* edit = new QPlainTextEdit(page);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setTabChangesFocus(true);
        const int limit = limited ? static_cast<int>(ЧислоОписания(maxLength)) : 0;
        highlight(edit, highlighted);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&plan, n, edit, limit] {
            if (showing)
                return;
            QString text = edit->toPlainText();
            if (limit > 0 && text.size() > limit) {
                // A box with a maximum length takes no more characters.
                text.truncate(limit);
                Showing guard;
                edit->setPlainText(text);
                edit->moveCursor(QTextCursor::End);
            }
            plan.setValue(n, fromControl(text));
        });
        return edit;
    }
    case СемействоЭлемента::Cm: {
        auto* combo = new QComboBox(page);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setProperty("Tag", maxLength.isEmpty() ? -1 : static_cast<int>(ЧислоОписания(maxLength)));
        if (const QStringList items = listItems(plan, descriptions, d, n, lists); !items.isEmpty()) {
            Showing guard;
            combo->addItems(items);
            combo->setCurrentIndex(-1);
        }
        highlight(combo, highlighted);
        СписокПоШиринеПунктов(combo);
        // The search item is a command, never a value.
        QObject::connect(combo, &QComboBox::editTextChanged, combo, [store = storeText(plan, n), combo](const QString& text) {
            if (text == u"Найти..." && combo->count() > 0 && combo->itemText(0) == text)
                return;
            store(text);
        });
        return combo;
    }
    case СемействоЭлемента::DT: {
        auto* date = new QDateEdit(page);
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        QObject::connect(date, &QDateEdit::dateChanged, date, [&plan, n](const QDate& value) {
            if (!showing)
                plan.setValue(n, value.toString(QStringLiteral("dd.MM.yyyy")));
        });
        return date;
    }
    case СемействоЭлемента::Ch: {
        auto* box = new QCheckBox(page);
        box->adjustSize();
        QObject::connect(box, &QCheckBox::toggled, box, [&plan, n](bool on) {
            if (!showing)
                plan.setChecked(n, on);
        });
        return box;
    }
    case СемействоЭлемента::FG: {
        auto* grid = new GridView(plan, n, page);
        highlight(grid, highlighted);
        // Point-symbol and line-type cells show the picture of their style.
        const PlanDescriptions::Columns columns = descriptions.columnsOf(d);
        QList<int> editors;
        QList<CellEditorDelegate::Column> cellEditors;
        // The first column of the geodetic basis and of the coordinate systems lists whole
        // rows; from generation 4 on the basis's last column is not part of them.
        const QString table = descriptions.ЗаклИмя(d);
        const bool rowLists = ВстроенныеСпискиТаблиц::СпискиСтрок(table);
        for (int c = columns.first; c < columns.first + columns.count; ++c) {
            editors.append(static_cast<int>(ЧислоОписания(descriptions.ГрафРедактор(c))));
            CellEditorDelegate::Column column{editors.last(), static_cast<int>(ЧислоОписания(descriptions.ГрафМаксДлина(c))),
                                              descriptions.ГрафСправочник(c)};
            column.record = c;
            column.wholeRows = rowLists && c == columns.first;
            column.keepLastColumn =
                column.wholeRows && ВстроенныеСпискиТаблиц::СтрокаБезПоследнейГрафы(table, descriptions.ВерсияXML());
            cellEditors.append(column);
        }
        // The list editors show the user's lists of the program's plan.
        auto* delegate = new CellEditorDelegate(cellEditors, descriptions.справочники(), grid,
                                                &plan == &currentPlan() ? &спискиЗначений() : nullptr);
        delegate->setContext(&plan, &descriptions, n);
        grid->setCellEditors(delegate, &descriptions);
        grid->gridModel()->setPictureSource([editors](int col, int picture) {
            const int editor = editors.value(col - 1);
            if (editor != 1 && editor != 2)
                return QImage();
            return КартинкаСтиля(static_cast<ВидСтиля>(editor), picture);
        });
        return grid;
    }
    case СемействоЭлемента::Line: {
        auto* line = new QFrame(page);
        line->setFrameShape(QFrame::NoFrame);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        line->setPalette(palette);
        return line;
    }
    default:
        return nullptr;
    }
}

}  // namespace

FieldControls FieldControls::create(QWidget* page, PlanDocument& plan, PlanDescriptions& descriptions, int d, int n,
                                    const ListItems& lists) {
    FieldControls controls;
    const QString kind = descriptions.ЗаклВид(d);
    controls.kind = kind;
    const bool dialog = ЧислоОписания(descriptions.ЗаклРежим(d)) == 1;
    const СемействоЭлемента family = СемействоЗначения(kind, descriptions.ЗаклРазмер(d));
    // The tooltip is the field's help text (a record without a key has none).
    const QString key = descriptions.ЗаклИмя(d);
    const QString tip = key.isEmpty() ? QString() : toControl(найтиПодсказку(key));

    if (family != СемействоЭлемента::Label) {
        controls.value = createValue(page, plan, descriptions, d, n, family, lists);
        if (controls.value) {
            controls.value->hide();
            name(controls.value, family, n);
            // Separators and the hidden tables of kind "ТаблицаН" take no tooltip.
            if (family != СемействоЭлемента::Line && !(family == СемействоЭлемента::FG && kind != u"Таблица"))
                controls.value->setToolTip(tip);
            const bool disable = dialog && (family == СемействоЭлемента::Ch || family == СемействоЭлемента::Cm ||
                                            family == СемействоЭлемента::DT || family == СемействоЭлемента::FG);
            if (disable)
                controls.value->setEnabled(false);
            // A text filled through a dialog (its stored value in the element item 12 names)
            // takes no typing: its keys empty it or open the dialog.
            if (dialog && !descriptions.ЗаклСправочник(d).isEmpty()) {
                if (auto* edit = qobject_cast<QLineEdit*>(controls.value))
                    edit->setReadOnly(true);
                else if (auto* memo = qobject_cast<QPlainTextEdit*>(controls.value))
                    memo->setReadOnly(true);
            }
        }
    }
    if (ВидСКнопкой(kind)) {
        controls.button = new QPushButton(НадписьКнопкиВида(kind), page);
        controls.button->hide();
        name(controls.button, СемействоЭлемента::Cmd, n);
        // The button of a choice stays usable on a read-only field.
        controls.button->setEnabled(!dialog || kind == QStringLiteral("Выбор"));
    }

    const bool noCaption = kind == QStringLiteral("Исправить") || kind == QStringLiteral("ТекстН");
    controls.caption = new QLabel(noCaption ? QString() : descriptions.ЗаклНадпись(d), page);
    controls.caption->hide();
    controls.caption->setWordWrap(true);
    controls.caption->setAlignment(kind == QStringLiteral("Надпись") ? Qt::AlignHCenter | Qt::AlignTop
                                                                     : Qt::AlignLeft | Qt::AlignTop);
    name(controls.caption, СемействоЭлемента::Label, n);
    controls.caption->setToolTip(tip);
    if (family == СемействоЭлемента::Label)
        controls.value = controls.caption;
    // A table's row puts the grid over its caption: the grid lies above the label, as a
    // window lies above the captions drawn on its page.
    if (family == СемействоЭлемента::FG && controls.value)
        controls.value->raise();

    const QString hint = descriptions.ЗаклПодсказка(d);
    if (!hint.isEmpty()) {
        controls.hint = new QLabel(hint, page);
        controls.hint->hide();
        controls.hint->setWordWrap(true);
        controls.hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        controls.hint->setEnabled(!dialog);
        name(controls.hint, СемействоЭлемента::LabelH, n);
    }
    controls.showValue(plan, n);
    return controls;
}

void FieldControls::showValue(const PlanDocument& plan, int n) const {
    if (!value || value == caption)
        return;
    Showing guard;
    const QString& text = plan.value(n);
    if (auto* edit = qobject_cast<QLineEdit*>(value)) {
        if (edit->text() != text)
            edit->setText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(value)) {
        const QString shown = toControl(text);
        if (memo->toPlainText() != shown)
            memo->setPlainText(shown);
    } else if (auto* combo = qobject_cast<QComboBox*>(value)) {
        if (combo->currentText() != text)
            combo->setEditText(text);
    } else if (auto* date = qobject_cast<QDateEdit*>(value)) {
        const QDate parsed = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        // An empty or unreadable date is shown as it stands (on the picker's lowest date, which
        // stands for none) until the user sets one; it is never shown as a day it is not.
        date->setSpecialValueText(parsed.isValid() ? QString() : text.isEmpty() ? QStringLiteral(" ") : text);
        date->setDate(parsed.isValid() ? parsed : date->minimumDate());
    } else if (auto* box = qobject_cast<QCheckBox*>(value)) {
        box->setChecked(plan.checked(n));
    }
}

void FieldControls::showList(const PlanDocument& plan, PlanDescriptions& descriptions, int n, const ListItems& lists) const {
    auto* combo = qobject_cast<QComboBox*>(value);
    if (!combo || kind != QStringLiteral("Комбо"))
        return;
    const QStringList items = listItems(plan, descriptions, ИндексОписания(n), n, lists);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    if (shown == items)
        return;
    Showing guard;
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

void FieldControls::destroy() {
    if (value != caption)
        delete value;
    delete caption;
    delete hint;
    delete button;
    value = nullptr;
    caption = hint = nullptr;
    button = nullptr;
}

GridView* FieldControls::grid() const { return qobject_cast<GridView*>(value); }

int ЭлементНомер(const QWidget* control) {
    if (!control)
        return -1;
    const QVariant index = control->property(кИндекс);
    if (!index.isValid())
        return -1;
    return НомерПоИмениМассива(control->objectName(), index.toInt());
}

void ЗаблокироватьЗначение(QWidget* control, bool locked) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setReadOnly(locked);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setReadOnly(locked);
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->setReadOnly(locked);
}
