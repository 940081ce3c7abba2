// Output of cards, below both front ends: here the card image as a
// 16-colour BMP or PNG file and the printed page; beside it the sheets for
// PDF and printer (bogen.h), the Anki deck (stapel.h) and the folder of card
// files (kartenordner.h). Printers are reached through the program part
// "drucken" (druckteil.h, drucker.h). Every file goes through SchreibeDatei (datei.h);
// why one was not written is a Schreibfehler, told in the one wording of
// Schreibmeldung (schreibfehler.h). Other errors come back as an Ergebnis
// (grundlage/ergebnis.h) whose message lacks the full stop that the error
// box adds.
#pragma once

#include "ausgabe/datei.h"
#include "grundlage/ergebnis.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace tormelin::ausgabe {

// The colour table of the exported file: karte::SechzehnFarben in the
// export's order, grey at 7 and silver at 8.
const QList<QRgb>& Farbtabelle();

// Converts the card in place to Format_Indexed8 with Farbtabelle(): table
// colours stay, any other colour becomes the nearest entry by squared RGB
// distance, without dithering. A card already converted stays as it is.
void WandleInSechzehnFarben(QImage& karte);

// The BMP file of a converted card: 4 bits per pixel, rows bottom-up.
QByteArray BmpDaten(const QImage& karte);

// Converts the card in place, then writes its BMP file to `pfad` with
// SchreibeDatei.
std::optional<Schreibfehler> SpeichereBmp(QImage& karte, const QByteArray& pfad);

// The PNG file of a card: 379 by 265 RGB pixels whatever the card's format,
// the same file for the same card in the window and in the card tool.
QByteArray PngDaten(const QImage& karte);

// Writes the card's PNG file to `pfad` with SchreibeDatei; the card stays as
// it is.
std::optional<Schreibfehler> SpeicherePng(const QImage& karte, const QByteArray& pfad);

// The window's export, with the window's two messages: a path ending in
// ".png" (in any case) gets SpeicherePng, any other SpeichereBmp, so that the
// content always matches the name.
Ergebnis Exportiere(QImage& karte, const QString& pfad);

// The printed page of a card: white, the card's size plus a margin of 32
// pixels on the left and at the top, the card at (32, 32). Its pixels are
// the card's pixels at device pixel ratio 1, whatever the screen's scaling,
// so that only the printer's resolution sets the printed size.
QImage Seitenbild(const QImage& karte);

// Printed size in printer dots of an image of `pixel` screen pixels, so that
// it keeps its size on screen at `bildschirmDpi`: rounded to the nearest dot,
// halves up.
QSize Druckgroesse(QSize pixel, int druckerDpiX, int druckerDpiY, int bildschirmDpi);

// The screen's logical resolution; 96 without a screen.
int BildschirmDpi();

class Standarddruck;

// Prints page images on the system's default printer, which is looked up at
// the first print and kept for the life of this object. A print server that
// refuses the job, a printer that has gone and a print server that cannot be
// reached are errors too. The printing comes with the program part
// "drucken" (druckteil.h).
class Kartendrucker {
  public:
    Kartendrucker();
    ~Kartendrucker();

    // Prints `seite`, the page image in screen pixels, as one page, in a
    // job named `titel`.
    Ergebnis Drucke(const QImage& seite, const QString& titel = QString());

  private:
    std::unique_ptr<Standarddruck> drucker_;
    bool imGang_ = false;
};

} // namespace tormelin::ausgabe
