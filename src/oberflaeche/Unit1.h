// The main window: the edit field for the verb, the card, the buttons and
// the menu.
#pragma once

#include "ausgabe/ausgabe.h"
#include "konjugation/konjugation.h"
#include "konjugation/naheverben.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QActionGroup;
class QTimer;

namespace tormelin {

namespace Ui {
class TForm1;
}
class Exportdialog;
class Kurzanleitung;
class Listenfenster;
class TForm2;

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Conjugates `Eingabe` with the state of the check box in the tense
    // chosen in the menu "Zeitform" and draws its
    // card, or tells the user that the verb is not supported and leaves the
    // card as it was. Either way the edit field has the focus afterwards.
    // True if it drew.
    bool ZeichneKarte(const QString& Eingabe);

    // Reads the list file and shows it in a list window of its own, or tells
    // the user why it cannot be read; a file open in a list window already
    // brings that window to the front instead.
    void OeffneListe(const QString& pfad);

    // The info dialog, created hidden at its first use: made with the window,
    // it would delay the first card.
    TForm2& Form2();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* quelle, QEvent* ereignis) override;
    // A text file dropped on the window opens as a list.
    void dragEnterEvent(QDragEnterEvent* ereignis) override;
    void dropEvent(QDropEvent* ereignis) override;

  private:
    void FormShow();
    void Button2Click();
    // Draws the edit field's text; true if it drew.
    bool ZeichneVokabel();
    void Neu1Click();
    void Button1Click();
    void Button3Click();
    void Beenden1Click();
    void Infos1Click();
    void ListeOeffnen1Click();
    void Kurzanleitung1Click();
    void UebersetzungNachschlagen1Click();
    // Speaks the card on screen: its infinitive, then its forms with their
    // pronouns, in its tense.
    void Anhoeren1Click();
    // Puts the focus into the edit field with its text selected, so that the
    // next entry is typed over it and no button takes the keys.
    void FokusAufVokabel();
    // The tense ticked in the menu "Zeitform".
    Zeitform GewaehlteZeitform() const;
    // The menu's choice, shown above the card before the card shows it.
    void ZeigeZeitform();
    // Shows `text` below the card for a few seconds; then the card's hint
    // comes back.
    void ZeigeStatus(const QString& text);
    // The line below the card tells what the program made of its verb.
    void ZeigeHinweis();
    // Draws the entry of the row `zeile` of `liste` as if typed; its card
    // then follows edits of that row.
    void ZeichneEintrag(const QPointer<Listenfenster>& liste, int zeile, const QString& eingabe);

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<TForm2> info;
    bool gezeigt = false;
    // The title of the card on screen, from the text and the tense that drew
    // it; its export and its print job are named after it.
    QString kartentitel;
    // The card on screen, which "Anhören" speaks.
    Kartendaten kartendaten;
    // What the program can tell of the card's verb: whether it was
    // conjugated like another.
    Verbhinweis kartenhinweis;
    // The list window and row the card on screen was drawn from, if any.
    QPointer<Listenfenster> kartenliste;
    int kartenzeile = -1;
    // Made at the first export: building Qt's file dialog would slow the start.
    Exportdialog* SaveDialog1 = nullptr;
    Kurzanleitung* anleitung = nullptr;
    // Made at the first "Anhören": nothing of the audio output loads before.
    QActionGroup* Zeitformen1 = nullptr;
    QTimer* Statusuhr = nullptr;
    ausgabe::Kartendrucker Drucker;
};

} // namespace tormelin
