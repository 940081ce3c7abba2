/*
 * Turns typed input into the input to draw, asking at most one modal question on the way. The
 * suggestions from Verbesserungen decide its form: none returns the input at once, one gives a
 * yes/no box, several give a button per verb. The buttons are kept in the order of the
 * suggestions, so the index of the clicked one picks the input to return.
 */
#include "oberflaeche/rueckfrage.h"

#include "konjugation/aehnlich.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tormelin {
namespace {

QString InAnfuehrung(const std::string& verb) {
    return u'„' + QString::fromStdString(verb) + u'“';
}

// "„a“", "„a“ oder „b“", "„a“, „b“ oder „c“".
QString Aufzaehlung(const std::vector<Verbesserung>& verbesserungen) {
    // Needs at least one suggestion, as front() of an empty vector is undefined; GemeinteEingabe
    // returns before calling this with none.
    QString text = InAnfuehrung(verbesserungen.front().Verb);
    for (std::size_t i = 1; i < verbesserungen.size(); ++i) {
        text += (i + 1 == verbesserungen.size() ? QStringLiteral(" oder ") : QStringLiteral(", ")) +
                InAnfuehrung(verbesserungen[i].Verb);
    }
    return text;
}

} // namespace

QString GemeinteEingabe(const QString& Eingabe) {
    const auto verbesserungen = Verbesserungen(Eingabe.toStdString());
    if (verbesserungen.empty()) {
        return Eingabe;
    }
    // Like the program's other messages: no parent, so centred on the screen.
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(),
                    QStringLiteral("Meinten Sie %1?").arg(Aufzaehlung(verbesserungen)));
    box.setObjectName(QStringLiteral("Rueckfrage"));
    // One verb: "Ja" takes it. Several: a button for each, named by its verb.
    std::vector<QPushButton*> vorschlaege;
    for (const auto& verbesserung : verbesserungen) {
        const bool einer = verbesserungen.size() == 1;
        auto* knopf =
            box.addButton(einer ? QStringLiteral("&Ja") : QString::fromStdString(verbesserung.Verb),
                          QMessageBox::AcceptRole);
        // The size is read before the push_back below, so of several buttons the first becomes
        // Vorschlag1, the second Vorschlag2.
        knopf->setObjectName(einer ? QStringLiteral("Ja")
                                   : QStringLiteral("Vorschlag%1").arg(vorschlaege.size() + 1));
        vorschlaege.push_back(knopf);
    }
    auto* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::RejectRole);
    nein->setObjectName(QStringLiteral("Nein"));
    box.setDefaultButton(vorschlaege.front());
    box.setEscapeButton(nein);
    box.exec();
    for (std::size_t i = 0; i < vorschlaege.size(); ++i) {
        if (box.clickedButton() == vorschlaege[i]) {
            return QString::fromStdString(verbesserungen[i].Eingabe);
        }
    }
    // Reached through "Nein", also by Escape or closing the box, which count as a click on it.
    return Eingabe;
}

} // namespace tormelin
