// The window of an opened vocabulary list: every entry in a table, what
// becomes of it, and the saves of the whole list.
#pragma once

#include "ausgabe/bogen.h"
#include "konjugation/zeitform.h"
#include "liste/liste.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace tormelin {

namespace Ui {
class Listenfenster;
}
class Listenmodell;

class Listenfenster : public QWidget {
    Q_OBJECT

  public:
    // `konsonantischesH` and `zeitform` tell the state of the main window's
    // check box and tense when cards are made.
    Listenfenster(Liste liste, const QString& dateiname, std::function<bool()> konsonantischesH,
                  std::function<Zeitform()> zeitform, QWidget* parent = nullptr);
    ~Listenfenster() override;

    // The main window's tense changed: the table and its counts follow.
    void ZeitformGewechselt();

    // Writes one BMP file per card into `ordner`, with a progress dialog
    // that can cancel; cancelled or failed, the folder stays as it was.
    void SpeichereBitmaps(const QString& ordner);

  signals:
    // The user chose the row of this entry, as typed in the edit field.
    void EintragGewaehlt(const QString& eingabe);

  private:
    void PdfSpeichernClick();
    void DruckenClick();
    void BitmapsSpeichernClick();
    void AnkiSpeichernClick();

    // The counts of the table in its tense, the encoding read and the header.
    void ZeigeZusammenfassung();
    // The reason of the current row below the table, if it makes no card.
    void ZeigeGrund();
    // "Zeile 4: xyz (reason)" for each entry that makes no card.
    QStringList OhneKarte() const;
    // A box with a short text and the details where they scroll.
    void ZeigeBericht(const QString& text, const QStringList& einzeln);
    // The cards of the entries that make one, in the list's order, as the
    // main window would draw them now. An entry that makes a card in the
    // present may have none in another tense; it is left out.
    std::vector<Kartendaten> Karten() const;
    // Runs `arbeit` under a progress dialog with a cancel button and shows
    // the message it returns, unless the user cancelled; true if it did its
    // work.
    bool MitFortschritt(const QString& text,
                        const std::function<Ergebnis(const Fortschritt&)>& arbeit);

    std::unique_ptr<Ui::Listenfenster> ui;
    Listenmodell* modell;
    std::function<bool()> konsonantischesH;
    std::function<Zeitform()> zeitform;
};

} // namespace tormelin
