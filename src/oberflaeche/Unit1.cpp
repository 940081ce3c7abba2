#include "oberflaeche/Unit1.h"

#include "ausgabe/dateiname.h"
#include "aussprache/vertonung.h"
#include "grundlage/text.h"
#include "oberflaeche/Unit2.h"
#include "oberflaeche/aussehen.h"
#include "oberflaeche/exportdialog.h"
#include "oberflaeche/kurzanleitung.h"
#include "oberflaeche/listenfenster.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/qtext.h"
#include "oberflaeche/rueckfrage.h"
#include "oberflaeche/vorsprecher.h"
#include "programmteil/programmteil.h"
#include "ui_Unit1.h"
#include "woerterbuch/woerterbuch.h"

#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <array>
#include <limits>

namespace tormelin {

using namespace Qt::StringLiterals;

namespace {

// The letters that choose the tenses in the open menu "Zeitform", in the
// order of Zeitformen, a different one for each item.
constexpr std::array<char16_t, Zeitformen.size()> Zugriffsbuchstaben{
    u'P', u'c', u'I', u'q', u'F', u'u', u'o', u'S', u'm',
    u'r', u'a', u't', u'd', u'n', u'j', u'b', u'l'};

// The tense's name with the mark before its letter: "Passé &composé".
QString Menuetext(const Zeitangabe& angabe) {
    QString text = Text(angabe.Name);
    const QChar buchstabe = Zugriffsbuchstaben[static_cast<std::size_t>(angabe.Zeit)];
    return text.insert(text.indexOf(buchstabe), u'&');
}

// A loudspeaker with two sound waves, drawn here: looking up the icon theme
// would slow the start.
QIcon Lautsprecher(const QColor& farbe) {
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::NoPen);
    maler.setBrush(farbe);
    maler.drawPolygon(QPolygonF{{1, 6}, {4, 6}, {8, 2}, {8, 14}, {4, 10}, {1, 10}});
    maler.setPen(QPen(farbe, 1.3));
    maler.setBrush(Qt::NoBrush);
    maler.drawArc(QRectF(6, 5, 5, 6), -60 * 16, 120 * 16);
    maler.drawArc(QRectF(6, 2, 9, 12), -60 * 16, 120 * 16);
    return QIcon(bild);
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::TForm1>()) {
    // Set first, so that the widgets are made in it: made in the desktop's
    // font, they would load that font only to be laid out again.
    setFont(Formschrift());
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The client area below the menu bar has a fixed size; the window
    // follows it, whatever height the menu bar takes.
    centralWidget()->setFixedSize(414, 383);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(250, 153);

    ui->Vokabel->setMaxLength(std::numeric_limits<int>::max());
    ui->Vokabel->installEventFilter(this);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Neu1, &QAction::triggered, this, &TForm1::Neu1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    // The menu item "Drucken" prints, as its caption says.
    connect(ui->Drucken1, &QAction::triggered, this, &TForm1::Button3Click);
    connect(ui->Beenden1, &QAction::triggered, this, &TForm1::Beenden1Click);
    connect(ui->Infos1, &QAction::triggered, this, &TForm1::Infos1Click);
    connect(ui->ListeOeffnen1, &QAction::triggered, this, &TForm1::ListeOeffnen1Click);
    connect(ui->Kurzanleitung1, &QAction::triggered, this, &TForm1::Kurzanleitung1Click);
    connect(ui->UebersetzungNachschlagen1, &QAction::triggered, this,
            &TForm1::UebersetzungNachschlagen1Click);
    connect(ui->Anhoeren1, &QAction::triggered, this, &TForm1::Anhoeren1Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Anhoeren1Click);
    ui->Button4->setIcon(Lautsprecher(palette().color(QPalette::ButtonText)));
    // The box must not keep the focus, or the next blank typed would untick
    // it; the next verb typed replaces the old one, as after a card.
    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TForm1::FokusAufVokabel);
    connect(ui->CheckBox2, &QCheckBox::toggled, this, &TForm1::FokusAufVokabel);
    // Exclusive items named as on the card tool's command line; like the
    // check box, the choice counts from the next card on.
    // One flat menu, the groups of the table in their order, divided by lines.
    Zeitformen1 = new QActionGroup(this);
    for (int gruppe = 0; gruppe <= static_cast<int>(Zeitgruppe::Umschreibung); ++gruppe) {
        if (gruppe > 0) {
            ui->Zeitform1->addSeparator();
        }
        for (const auto& angabe : Zeitformen) {
            if (static_cast<int>(angabe.Gruppe) != gruppe) {
                continue;
            }
            QAction* eintrag = ui->Zeitform1->addAction(Menuetext(angabe));
            eintrag->setObjectName(QString::fromUtf8(angabe.Kurzname));
            eintrag->setCheckable(true);
            eintrag->setChecked(angabe.Zeit == Zeitform::Praesens);
            eintrag->setData(static_cast<int>(angabe.Zeit));
            Zeitformen1->addAction(eintrag);
        }
    }
    connect(Zeitformen1, &QActionGroup::triggered, this, [this] {
        ZeigeZeitform();
        FokusAufVokabel();
    });
    ZeigeZeitform();
    Statusuhr = new QTimer(this);
    Statusuhr->setSingleShot(true);
    Statusuhr->setInterval(5000);
    connect(Statusuhr, &QTimer::timeout, this, &TForm1::ZeigeHinweis);
    setAcceptDrops(true);
}

TForm1::~TForm1() = default;

bool TForm1::ZeichneKarte(const QString& Eingabe) {
    const Zeitform zeit = GewaehlteZeitform();
    const bool verneint = ui->CheckBox2->isChecked();
    const auto daten =
        Konjugiere(Eingabe.toStdString(), ui->CheckBox1->isChecked(), zeit, verneint);
    if (!daten) {
        ZeigeMeldung(Text(Ablehnungsgrund(Eingabe.toStdString(), zeit)));
        FokusAufVokabel();
        return false;
    }
    kartentitel =
        QString::fromStdString(ausgabe::Kartentitel(Eingabe.toStdString(), zeit, verneint));
    // The letters take the desktop's text colour, but a dark theme's light
    // text would vanish in the card's white boxes.
    QColor schrift = palette().color(QPalette::WindowText);
    if (schrift.lightness() > 127) {
        schrift = Qt::black;
    }
    ui->PaintBox1->Zeichne(*daten, schrift);
    kartendaten = *daten;
    kartenliste = nullptr;
    kartenhinweis = PruefeVerb(Eingabe.toStdString());
    if (!Statusuhr->isActive()) {
        ZeigeHinweis();
    }
    FokusAufVokabel();
    return true;
}

Zeitform TForm1::GewaehlteZeitform() const {
    return static_cast<Zeitform>(Zeitformen1->checkedAction()->data().toInt());
}

void TForm1::ZeigeZeitform() {
    ui->Label1->setText(u"Zeitform: "_s + Text(AngabeZu(GewaehlteZeitform()).Name));
}

void TForm1::ZeigeStatus(const QString& text) {
    ui->Label2->setText(text);
    ui->Label2->setToolTip(QString());
    Statusuhr->start();
}

// A card conjugated by analogy says so, with as many of its near verbs as
// the line holds; the tooltip names them all.
void TForm1::ZeigeHinweis() {
    const QFontMetrics masse = ui->Label2->fontMetrics();
    const int platz = ui->Label2->contentsRect().width();
    const QString ganz = Text(Hinweistext(kartenhinweis));
    QString text = ganz;
    for (std::size_t genannt = kartenhinweis.Kandidaten.size();
         genannt > 2 && masse.horizontalAdvance(text) > platz;) {
        text = Text(Hinweistext(kartenhinweis, --genannt));
    }
    text = masse.elidedText(text, Qt::ElideRight, platz);
    ui->Label2->setText(text);
    ui->Label2->setToolTip(text == ganz ? QString() : ganz);
}

void TForm1::FokusAufVokabel() {
    ui->Vokabel->setFocus();
    ui->Vokabel->selectAll();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Restoring the minimized window shows it again; the start-up runs once.
    if (!gezeigt) {
        gezeigt = true;
        FormShow();
    }
}

void TForm1::FormShow() {
    setWindowTitle(windowTitle() + QStringLiteral(" " TORMELIN_VERSION));
    ZeichneKarte(QStringLiteral("entrer"));
}

// VokabelKeyDown: Enter draws whatever modifiers are held, and the key still
// reaches the edit field.
bool TForm1::eventFilter(QObject* quelle, QEvent* ereignis) {
    if (quelle == ui->Vokabel && ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            Button2Click();
        }
    }
    return QMainWindow::eventFilter(quelle, ereignis);
}

void TForm1::Button2Click() {
    ZeichneVokabel();
}

// The edit field's text in the composed form, whatever the keyboard or the
// clipboard gave. A verb typed without its accents is drawn as the verb the
// user says was meant, which then stands in the edit field.
bool TForm1::ZeichneVokabel() {
    const QString eingabe =
        GemeinteEingabe(Text(Zusammengesetzt(ui->Vokabel->text().toStdString())));
    if (eingabe != ui->Vokabel->text()) {
        ui->Vokabel->setText(eingabe);
    }
    return ZeichneKarte(eingabe);
}

// The export: the card as it is now, under a name made from the text and the
// tense that drew it, not from whatever the edit field and the menu hold by
// now. The first BMP export converts the card to 16 colours for the rest of
// the run.
void TForm1::Neu1Click() {
    if (!SaveDialog1) {
        SaveDialog1 = new Exportdialog(this);
    }
    const QString name = QString::fromStdString(ausgabe::Dateiname(kartentitel.toStdString()));
    const auto pfad = SaveDialog1->Frage(name + QStringLiteral(".bmp"));
    if (pfad) {
        const auto fehler = ausgabe::Exportiere(ui->PaintBox1->Bild(), *pfad);
        ui->PaintBox1->update();
        if (fehler) {
            ZeigeFehler(fehler->Meldung);
        }
    }
    FokusAufVokabel();
}

void TForm1::Button1Click() {
    Neu1Click();
}

// Printing lays the template over the card once more, one pixel further left
// than the drawing does, so the ruled lines also cross column 0; the card
// keeps that until the next drawing, whether the print succeeds or not. The
// print asks nothing; a line below the card says that it went off, with as
// much of the title as the line holds beside the rest of the sentence, cut
// in the middle so that its beginning and its end still tell the card.
void TForm1::Button3Click() {
    ui->PaintBox1->LegeVorlageAuf(QPoint(0, 0));
    if (const auto fehler =
            Drucker.Drucke(ausgabe::Seitenbild(ui->PaintBox1->Bild()), kartentitel)) {
        Statusuhr->stop();
        ZeigeHinweis();
        ZeigeFehler(fehler->Meldung);
    } else {
        const QString satz = u"Die Karte „%1“ wurde an den Drucker geschickt."_s;
        const QFontMetrics masse = ui->Label2->fontMetrics();
        const int platz =
            ui->Label2->contentsRect().width() - masse.horizontalAdvance(satz.arg(QString()));
        ZeigeStatus(satz.arg(masse.elidedText(kartentitel, Qt::ElideMiddle, platz)));
    }
    FokusAufVokabel();
}

void TForm1::Beenden1Click() {
    // A list window with unsaved edits asks first; kept open, it keeps the
    // program running.
    for (auto* liste : findChildren<Listenfenster*>()) {
        if (!liste->close()) {
            return;
        }
    }
    QCoreApplication::quit();
}

TForm2& TForm1::Form2() {
    if (!info) {
        info = std::make_unique<TForm2>();
    }
    return *info;
}

void TForm1::Infos1Click() {
    Form2().ZeigeModal();
    FokusAufVokabel();
}

void TForm1::ListeOeffnen1Click() {
    QFileDialog dialog(this, QStringLiteral("Liste öffnen"));
    dialog.setObjectName(QStringLiteral("Listenwahl"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QStringLiteral("Textdateien (*.txt *.csv *.tsv)"), QStringLiteral("Alle Dateien (*)")});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        OeffneListe(dialog.selectedFiles().constFirst());
    } else {
        FokusAufVokabel();
    }
}

void TForm1::OeffneListe(const QString& pfad) {
    // One window per list: the same file, by whatever path, brings its
    // window to the front. A closed window may wait to be deleted, hidden.
    const QString datei = QFileInfo(pfad).canonicalFilePath();
    for (auto* offen : findChildren<Listenfenster*>()) {
        if (!datei.isEmpty() && offen->isVisible() &&
            QFileInfo(offen->Pfad()).canonicalFilePath() == datei) {
            offen->WiederGeoeffnet();
            return;
        }
    }
    auto gelesen = LeseListendatei(QFile::encodeName(pfad).toStdString());
    if (const auto* fehler = std::get_if<Fehler>(&gelesen)) {
        ZeigeFehler(fehler->Meldung);
        FokusAufVokabel();
        return;
    }
    // Owned by the main window and gone when the user closes it. It saves to
    // the file it was opened from, wherever the working directory goes.
    auto* fenster = new Listenfenster(
        std::get<Liste>(std::move(gelesen)), QDir::cleanPath(QFileInfo(pfad).absoluteFilePath()),
        [this] { return ui->CheckBox1->isChecked(); }, GewaehlteZeitform(), this);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<Listenfenster> liste = fenster;
    connect(fenster, &Listenfenster::EintragGewaehlt, this,
            [this, liste](int zeile, const QString& eingabe) {
                ZeichneEintrag(liste, zeile, eingabe);
            });
    // Drawn once the edit is done: the question "Meinten Sie …?" must not
    // open in the middle of it.
    connect(fenster, &Listenfenster::EintragGeaendert, this,
            [this, liste](int zeile, const QString& eingabe) {
                const auto gezeigt = [this, liste, zeile] {
                    return kartenliste == liste && kartenzeile == zeile;
                };
                if (gezeigt()) {
                    QTimer::singleShot(0, this, [this, gezeigt, liste, zeile, eingabe] {
                        if (gezeigt()) {
                            ZeichneEintrag(liste, zeile, eingabe);
                        }
                    });
                }
            });
    connect(fenster, &Listenfenster::ListeNeuGelesen, this, [this, liste] {
        if (kartenliste == liste) {
            kartenliste = nullptr;
        }
    });
    fenster->show();
}

// A list makes its cards in tenses of its own: a row without forms in this
// window's tense says so below the card, which stays, and no box stops the
// walk through the list.
void TForm1::ZeichneEintrag(const QPointer<Listenfenster>& liste, int zeile,
                            const QString& eingabe) {
    const Zeitform zeit = GewaehlteZeitform();
    if (!Konjugiere(eingabe.toStdString(), ui->CheckBox1->isChecked(), zeit)) {
        ZeigeStatus(Text(Ablehnungsgrund(eingabe.toStdString(), zeit)));
        return;
    }
    ui->Vokabel->setText(eingabe);
    if (ZeichneVokabel()) {
        kartenliste = liste;
        kartenzeile = zeile;
    }
}

void TForm1::dragEnterEvent(QDragEnterEvent* ereignis) {
    const auto adressen = ereignis->mimeData()->urls();
    if (adressen.size() == 1 && adressen.front().isLocalFile()) {
        ereignis->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* ereignis) {
    const auto adressen = ereignis->mimeData()->urls();
    if (adressen.size() == 1 && adressen.front().isLocalFile()) {
        ereignis->acceptProposedAction();
        OeffneListe(adressen.front().toLocalFile());
    }
}

// Made at the first call, like the save dialog, to keep the start quick. The
// page opens beside the window and leaves the keyboard with the edit field.
void TForm1::Kurzanleitung1Click() {
    if (!anleitung) {
        anleitung = new Kurzanleitung(this);
    }
    anleitung->Zeige();
    FokusAufVokabel();
}

// The senses of the verb in the edit field as a menu below it; the chosen
// one goes behind the verb. The dictionary is read here, on first use.
void TForm1::UebersetzungNachschlagen1Click() {
    if (!WoerterbuchLesbar()) {
        return;
    }
    const std::string eingabe = ui->Vokabel->text().toStdString();
    const auto auswahl = Auswahl(Standardwoerterbuch().Nachschlagen(eingabe));
    if (auswahl.empty()) {
        ZeigeStatus(u"Das Wörterbuch kennt dieses Verb nicht."_s);
        return;
    }
    QMenu menue(this);
    menue.setObjectName(u"Uebersetzungen1"_s);
    for (const auto& text : auswahl) {
        QAction* eintrag = menue.addAction(QString::fromStdString(text).replace(u'&', u"&&"_s));
        eintrag->setData(QString::fromStdString(text));
    }
    if (const QAction* gewaehlt =
            menue.exec(ui->Vokabel->mapToGlobal(QPoint(0, ui->Vokabel->height())))) {
        ui->Vokabel->setText(QString::fromStdString(
            MitUebersetzung(eingabe, gewaehlt->data().toString().toStdString())));
    }
    FokusAufVokabel();
}

// The sound is made at once, a few milliseconds of work; while a deck is
// being spoken, it waits its turn for the voice.
void TForm1::Anhoeren1Click() {
    const auto werk = Programmteil<Sprechwerk>("aussprache");
    const auto wiedergabe = Programmteil<Wiedergabe>("wiedergabe");
    const Sprechtexte texte = SprechtexteZur(kartendaten);
    const auto klang =
        std::holds_alternative<Fehler>(werk)
            ? Wert<Klang>(std::get<Fehler>(werk))
            : std::get<const Sprechwerk*>(werk)->Sprich(texte.Infinitiv + ". " + texte.Formen);
    if (const auto* fehler = std::get_if<Fehler>(&klang)) {
        ZeigeStatus(QString::fromStdString(fehler->Meldung));
    } else if (const auto* fehler = std::get_if<Fehler>(&wiedergabe)) {
        ZeigeStatus(QString::fromStdString(fehler->Meldung));
    } else if (const auto meldung =
                   std::get<const Wiedergabe*>(wiedergabe)->Spiele(std::get<Klang>(klang))) {
        ZeigeStatus(*meldung);
    }
    FokusAufVokabel();
}

} // namespace tormelin
