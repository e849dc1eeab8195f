/*
 * Writes the accuracy formulas as text with the numbers put in. A contour or plot formula first
 * checks that it is defined, rounds Mt, computes the error, and then joins a prefix, the numbers
 * and the result. The prefix is either symbolic or numbers only, and the 1996 wording shares its
 * pieces between contours and plots. The formulas differ mainly in how they round the area and the
 * result, which depends on the XML version and the settings.
 */
#include <cmath>

#include "calc/AccuracyFormulas.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "calc/ContourList.h"

namespace {

const QString Дельта = QStringLiteral("<delta>Р");

// dP of an area from Mt rounded to two decimals.
double ЗначениеПогрешности(double Mt2, double P, double K, bool формула1996) {
    // With Mt2 0.1 and P 100 the plain formula gives 0.1 * 3.5 * 10 = 3.5; the 1996 one with K 1
    // gives 0.1 * 2 * 1 * 10 = 2.
    const double root = std::sqrt(P);
    if (формула1996)
        return Mt2 * 2 * std::sqrt((K * K + 1) / (2 * K)) * root;
    return Mt2 * 3.5 * root;
}

// Keeps a negative number from the square root and a zero K from the division; a NaN area also
// fails P >= 0.
bool Определена(double P, double K, bool формула1996) { return P >= 0 && !(формула1996 && K == 0); }

// The numbers of the 1996 formula after "2 * ".
QString Числа1996(double Mt2, const QString& area, double K) {
    return КраткаяЗапись(Mt2) + QStringLiteral(" * <sqrt>") + area + QStringLiteral(" * <sqrt>((1 + ") +
           КраткаяЗапись(K) + QStringLiteral("<2>)/(2 * ") + КраткаяЗапись(K) + QStringLiteral("))= ");
}

QString Символы1996() { return Дельта + QStringLiteral(" =2 * Mt * <sqrt>P * <sqrt>((1 + K<2>) / (2 * K))= 2 * "); }

}  // namespace

QString ДваЗнака(double x) { return ФиксированныйКЧетному(x, 2); }

QString КраткаяЗапись(double x) { return ТекстЧислаСТочкой(ОкруглитьКЧетному(x, 2)); }

QString ЦелаяЗапись(double x) { return ОкруглитьДоЦелого(ТекстЧислаСТочкой(x)).replace(u',', u'.'); }

std::optional<QString> ФормулаКонтура(double Mt, double P, double K, const НастройкиФормул& н, bool сВнутренними) {
    if (!Определена(P, K, н.МПФормула))
        return std::nullopt;
    const double Mt2 = ОкруглитьПогрешностьТочек(Mt);
    // Version 4 forces whole errors and prints them without decimals. With the setting alone the
    // value is whole but still has two decimals: 3.5 becomes "4.00".
    const bool целая = н.версияXML == 4 || н.МППогрешностьЦелая;
    const double dP = ОкруглитьКЧетному(ЗначениеПогрешности(Mt2, P, K, н.МПФормула), целая ? 0 : 2);
    const QString E = н.версияXML == 4 ? ФиксированныйКЧетному(dP, 0) : ДваЗнака(dP);
    const bool числа = н.Cформула || сВнутренними;
    const QString area = КраткаяЗапись(P);
    if (н.МПФормула)
        return (числа ? Дельта + QStringLiteral(" = 2 * ") : Символы1996()) + Числа1996(Mt2, area, K) + E;
    return (числа ? Дельта + QStringLiteral(" = 3.5 * ") : Дельта + QStringLiteral(" = 3.5 * Mt * <sqrt>P = 3.5 * ")) +
           КраткаяЗапись(Mt2) + QStringLiteral(" * <sqrt>") + area + QStringLiteral(" = ") + E;
}

std::optional<QString> ФормулаУчастка(float Mt, double P, double K, const НастройкиФормул& н, ВидСтрокиУчастка вид) {
    if (!Определена(P, K, н.МПФормула))
        return std::nullopt;
    const double Mt2 = ОкруглитьПогрешностьТочек(Mt);
    const double dP = ЗначениеПогрешности(Mt2, P, K, н.МПФормула);
    // A plot shows decimals only from version 5 on and with the whole-number setting off. Unlike
    // the contour's, dP is not rounded beforehand, so the rounding is that of the text function
    // chosen here.
    const QString R = н.версияXML >= 5 && !н.МППогрешностьУчастокЦелая ? КраткаяЗапись(dP) : ЦелаяЗапись(dP);
    const QString area = ЦелаяЗапись(P);
    if (н.МПФормула)
        return (н.Cформула ? Дельта + QStringLiteral(" = 2 * ") : Символы1996()) + Числа1996(Mt2, area, K) + R;
    QString prefix;
    if (н.Cформула)
        prefix = Дельта + QStringLiteral(" = 3.5 * ");
    else if (вид == ВидСтрокиУчастка::Законченный)
        prefix = Дельта + QStringLiteral(" =3.5 * Mt * <sqrt>P = 3.5 * ");
    else
        prefix = Дельта + QStringLiteral(" =3.5  * Mt * <sqrt>P = 3.5 * ");
    return prefix + КраткаяЗапись(Mt2) + QStringLiteral(" * <sqrt>") + area + QStringLiteral(" = ") + R;
}

QString ФормулаТочек(double Mt, bool Cформула) {
    // The result comes from Mt itself, not from the rounded components: Mt 0.5 writes 0.35 for
    // both components and 0.50 as the result.
    const QString m = ДваЗнака(ОкруглитьКЧетному(Mt / std::sqrt(2.0), 2));
    const QString numbers = QStringLiteral("<sqrt>(") + m + QStringLiteral("<2>+") + m + QStringLiteral("<2>)=") + ФиксированныйОтНуля(ОкруглитьПогрешностьТочек(Mt), 2);
    return Cформула ? QStringLiteral("Mt=") + numbers : QStringLiteral("Mt=<sqrt>(m0<2> + m1<2>)=") + numbers;
}
