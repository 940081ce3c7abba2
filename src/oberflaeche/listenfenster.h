// The window of an opened vocabulary list: every entry in a table, what
// becomes of it, and the saves of the whole list.
#pragma once

#include "ausgabe/lauf.h"
#include "konjugation/zeitform.h"
#include "liste/liste.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;

namespace tormelin {

namespace Ui {
class Listenfenster;
}
class Listenmodell;

class Listenfenster : public QWidget {
    Q_OBJECT

  public:
    // `pfad` is the file the list was read from, absolute. `konsonantischesH`
    // tells the state of the main window's check box when cards are made.
    // The list makes its cards in tenses of its own, first in `zeitform`,
    // the main window's as the list opens.
    Listenfenster(Liste liste, const QString& pfad, std::function<bool()> konsonantischesH,
                  Zeitform zeitform, QWidget* parent = nullptr);
    ~Listenfenster() override;

    // Makes the output `format` of the whole list in `ziel`, a file or a
    // folder, or on `drucker`, under a progress dialog that can cancel, and
    // shows its report; cancelled or failed, it leaves nothing.
    void SchreibeAusgabe(ausgabe::Ausgabeformat format, const QString& ziel,
                         ausgabe::Bogendruck* drucker = nullptr);

    // The list's file, absolute: the one it was read from or last saved as.
    const QString& Pfad() const { return pfad; }
    // Whether entries were edited since the list was read or saved.
    bool Geaendert() const;

    // The list's file was opened once more: the window comes to the front,
    // and without edits it first reads the file again if that has changed.
    void WiederGeoeffnet();

  protected:
    // Unsaved edits ask first: saved, discarded, or the window stays open.
    void closeEvent(QCloseEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* quelle, QEvent* ereignis) override;

  signals:
    // The user chose the row `zeile`, whose entry makes a card; `eingabe` as
    // typed in the edit field.
    void EintragGewaehlt(int zeile, const QString& eingabe);
    // The entry of the row `zeile` was edited and makes a card.
    void EintragGeaendert(int zeile, const QString& eingabe);
    // The list was read anew: a row may now hold another entry.
    void ListeNeuGelesen();

  private:
    // Saves the list to its own file, without a dialog, and says so; true if
    // it was saved. If the file changed since it was read, asks first.
    bool ListeSpeichernClick();
    // Asks for a file, in the list's folder with its name proposed, and
    // saves the list there; from then on the window stands for that file.
    bool SpeichernUnterClick();
    // Writes the list to `ziel`, asking first about lines it cannot carry
    // over, and says where it went; true if it was written.
    bool SchreibeNach(const QString& ziel);
    // Reads the list's file again in place of the list and its edits, or
    // says why it cannot.
    void LadeNeu();
    void SetzePfad(const QString& neu);
    // Asks where the output `format` goes (a file proposed with the list's
    // name, a folder or a printer) and makes it there.
    void AusgabeClick(ausgabe::Ausgabeformat format);
    // Runs the output under a progress dialog with a cancel button, which is
    // gone again when the report comes back.
    ausgabe::Ausgabebericht MitFortschritt(const ausgabe::Ausgabeauftrag& auftrag);

    // Places and sizes the new window wholly within the screen of the main
    // window, frame and title bar included.
    void StelleAufDenSchirm();
    // Waits until every row's verb is checked, with a progress dialog that
    // can cancel once the wait is noticeable; false if cancelled.
    bool PruefeAlleVerben();
    // The tenses ticked in the menu "Zeitformen" became the list's: the
    // table, its counts and the button follow; the last one ticked cannot
    // be unticked.
    void ZeitformenGewaehlt();
    // The counts of the table in each tense, the encoding read and the header.
    void ZeigeZusammenfassung();
    // The reason of the current row below the table, if it makes no card.
    void ZeigeGrund();

    std::unique_ptr<Ui::Listenfenster> ui;
    Listenmodell* modell;
    QString pfad;
    std::function<bool()> konsonantischesH;
    // One per row of the table of tenses, in its order.
    std::vector<QAction*> zeitformen;
    bool gezeigt = false;
};

} // namespace tormelin
