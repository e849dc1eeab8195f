#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class PlanDescriptions;
class ШаблонТекста;

// Texts of the plan as a printed document shows them: "<ENTER>" and CR LF as line breaks, the
// symbol tags ("<sqrt>", "<delta>", "<2>", "<alpha>", "<beta>", "<rho>", "<sigma>", "<pi>") as
// their characters.
QString ТекстДляПечати(const QString& текст);

// A picture for a drawing frame of a template: the file's bytes in its own format, the
// extension of that format, its natural size, and an optional line printed beneath it.
struct РисунокРамки {
    QByteArray данные;
    QString расширение;
    double ширина = 0;
    double высота = 0;
    QString подпись;
};
// Asked for every drawing frame of the template: the frame word and the frame's size in
// millimetres; nothing leaves the frame as it stands.
using ИсточникРисунков =
    std::function<std::optional<РисунокРамки>(const QString& словоРамки, double ширинаМм, double высотаМм)>;

// Fills an OpenDocument text template (.ott or .odt) into a text document (.odt):
//   - in paragraphs and table cells the template-text constructs are expanded over the plan
//     (unknown labels give their message in the text);
//   - a table row that holds column labels of a table is repeated for every data row of it
//     (rows whose cells all come out empty or "-" are left out);
//   - a text box whose text begins with one of the frame words takes the picture of that
//     frame, fitted into the box at the box's own anchor and position; a box that gets no
//     picture is left empty (its frame word is not printed);
//   - no script, macro library or event listener of the template is copied.
// The document is written atomically; false with a Russian message naming the template
// when it is no OpenDocument text or cannot be written.
bool ЗаполнитьШаблон(const QString& путьШаблона, const QString& путьДокумента, ШаблонТекста& движок,
                     PlanDescriptions& описания, const QStringList& словаРамок, const ИсточникРисунков& рисунки,
                     QString* error = nullptr);
