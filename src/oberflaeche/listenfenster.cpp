#include "oberflaeche/listenfenster.h"

#include "ausgabe/datei.h"
#include "ausgabe/druckteil.h"
#include "ausgabe/kartenordner.h"
#include "ausgabe/stapel.h"
#include "konjugation/konjugation.h"
#include "oberflaeche/listenmodell.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/speicherort.h"
#include "ui_listenfenster.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <filesystem>
#include <optional>

namespace tormelin {

namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString Anzahl(int zahl, const QString& eins, const QString& mehr) {
    return QStringLiteral("%1 %2").arg(zahl).arg(zahl == 1 ? eins : mehr);
}

// The report at the end of an output: a short text, and in its details the
// lines it counts, each group under its heading.
struct Bericht {
    QString text;
    QStringList einzeln = {};

    // The sentence on `zeilen` in the text, and the lines under
    // `ueberschrift` in the details; nothing where there are none.
    void Absatz(const QStringList& zeilen, const QString& satz, const QString& ueberschrift) {
        if (!zeilen.isEmpty()) {
            text += u'\n' + satz;
            einzeln << ueberschrift << zeilen;
        }
    }

    // The entries that the output leaves out.
    void OhneKarte(const QStringList& ohne) {
        Absatz(ohne,
               ohne.size() == 1
                   ? QStringLiteral("1 Eintrag ohne Karte fehlt darin.")
                   : QStringLiteral("%1 Einträge ohne Karte fehlen darin.").arg(ohne.size()),
               QStringLiteral("Ohne Karte:"));
    }
};

// A box over the list window with the report's text and its details, which
// scroll: however many lines they hold, the box stays small.
void ZeigeBericht(QWidget* eltern, const Bericht& bericht) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tormelin"), bericht.text, QMessageBox::Ok,
                    eltern);
    box.setObjectName(QStringLiteral("Bericht"));
    box.setDetailedText(bericht.einzeln.join(u'\n'));
    box.exec();
}

// A report without details is a plain message.
void Melde(QWidget* eltern, const Bericht& bericht) {
    if (bericht.einzeln.isEmpty()) {
        ZeigeMeldung(bericht.text);
    } else {
        ZeigeBericht(eltern, bericht);
    }
}

// Qt's own save dialog, so that it speaks German everywhere; the chosen
// path, nothing after cancel. It opens in the folder of the last save, or,
// with `vorschlag` given, in that file's folder with its name proposed.
std::optional<QString> FrageSpeicherort(QWidget* eltern, const QString& titel,
                                        const QString& filter, const QString& endung,
                                        const QString& vorschlag = {}) {
    QFileDialog dialog(eltern, titel);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(endung);
    int antwort = QDialog::Rejected;
    if (vorschlag.isEmpty()) {
        antwort = FrageMitLetztemOrdner(dialog);
    } else {
        const QFileInfo datei(vorschlag);
        dialog.setDirectory(datei.absolutePath());
        dialog.selectFile(datei.fileName());
        antwort = dialog.exec();
    }
    if (antwort != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

// A path for the list reader, as the file system takes it.
std::filesystem::path Dateipfad(const QString& pfad) {
    return QFile::encodeName(pfad).toStdString();
}

// Whether the user will have the file replaced, read anew or left alone
// after it changed outside the program.
enum class Fremdaenderung { Ueberschreiben, NeuLaden, Abbrechen };

Fremdaenderung FrageNachFremdaenderung(QWidget* eltern) {
    QMessageBox frage(QMessageBox::Warning, QStringLiteral("Tormelin"),
                      QStringLiteral("Die Liste wurde außerhalb von Tormelin geändert, seit sie "
                                     "hier geöffnet oder gespeichert wurde.\n\n"
                                     "„Überschreiben“ speichert die Liste dieses Fensters; was "
                                     "außerhalb geändert wurde, geht verloren.\n"
                                     "„Neu laden“ liest die Datei neu in dieses Fenster; die "
                                     "Änderungen hier gehen verloren.\n"
                                     "„Abbrechen“ lässt Datei und Fenster, wie sie sind."),
                      QMessageBox::NoButton, eltern);
    frage.setObjectName(QStringLiteral("Fremdaenderung"));
    auto* ueberschreiben =
        frage.addButton(QStringLiteral("&Überschreiben"), QMessageBox::DestructiveRole);
    auto* neuLaden = frage.addButton(QStringLiteral("&Neu laden"), QMessageBox::ResetRole);
    auto* abbrechen = frage.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    frage.setDefaultButton(abbrechen);
    frage.setEscapeButton(abbrechen);
    frage.exec();
    if (frage.clickedButton() == ueberschreiben) {
        return Fremdaenderung::Ueberschreiben;
    }
    return frage.clickedButton() == neuLaden ? Fremdaenderung::NeuLaden : Fremdaenderung::Abbrechen;
}

// Whether the user will save although the lines named cannot stay as they
// were; the first few in the text, all in the details.
bool VerlusteHinnehmen(QWidget* eltern, const Listenbytes& gespeichert, Textkodierung gelesen) {
    constexpr qsizetype sichtbar = 5;
    const QString statt = gespeichert.Kodierung == gelesen
                              ? QString()
                              : QStringLiteral(" statt als %1").arg(Text(Kodierungsname(gelesen)));
    QString text = QStringLiteral("Damit die Liste genau so wieder gelesen wird, muss sie als "
                                  "%1%2 gespeichert werden. Dabei bleiben nicht alle Zeilen, wie "
                                  "sie waren:")
                       .arg(Text(Kodierungsname(gespeichert.Kodierung)), statt);
    QStringList alle;
    for (const auto& verlust : gespeichert.Verluste) {
        alle.append(Text(verlust.Meldung));
        if (alle.size() <= sichtbar) {
            text += QStringLiteral("\n• ") + alle.constLast();
        }
    }
    if (alle.size() > sichtbar) {
        text +=
            QStringLiteral("\n… und %1 weitere (siehe Einzelheiten)").arg(alle.size() - sichtbar);
    }
    QMessageBox frage(QMessageBox::Warning, QStringLiteral("Tormelin"),
                      text + QStringLiteral("\n\nTrotzdem speichern?"), QMessageBox::NoButton,
                      eltern);
    frage.setObjectName(QStringLiteral("Verlustfrage"));
    if (alle.size() > sichtbar) {
        frage.setDetailedText(alle.join(u'\n'));
    }
    auto* speichern =
        frage.addButton(QStringLiteral("&Trotzdem speichern"), QMessageBox::AcceptRole);
    auto* abbrechen = frage.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    frage.setDefaultButton(abbrechen);
    frage.setEscapeButton(abbrechen);
    frage.exec();
    return frage.clickedButton() == speichern;
}

// The header line, named as such, so that the user sees it was not lost.
QString Kopfzeilentext(const std::optional<Listeneintrag>& kopfzeile) {
    if (!kopfzeile) {
        return {};
    }
    QString spalten = Text(kopfzeile->Verbteil);
    if (!kopfzeile->Uebersetzung.empty()) {
        spalten += QStringLiteral(" | ") + Text(kopfzeile->Uebersetzung);
    }
    return QStringLiteral(" · Kopfzeile %1: %2").arg(kopfzeile->Zeile).arg(spalten);
}

// The dictionary's offers of a row as a pick-list; a pick becomes the
// translation at once. Without offers there is nothing to edit.
class Auswahlliste : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const QStringList auswahl = index.data(Listenmodell::AuswahlRolle).toStringList();
        if (auswahl.isEmpty()) {
            return nullptr;
        }
        auto* liste = new QComboBox(eltern);
        liste->addItems(auswahl);
        connect(liste, &QComboBox::activated, this, &Auswahlliste::Uebernimm);
        return liste;
    }

  private:
    void Uebernimm() {
        auto* liste = qobject_cast<QWidget*>(sender());
        emit commitData(liste);
        emit closeEditor(liste);
    }
};

} // namespace

Listenfenster::Listenfenster(Liste liste, const QString& pfad,
                             std::function<bool()> konsonantischesH,
                             std::function<Zeitform()> zeitform, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::Listenfenster>()),
      modell(new Listenmodell(std::move(liste), zeitform(), this)), pfad(pfad),
      konsonantischesH(std::move(konsonantischesH)), zeitform(std::move(zeitform)) {
    ui->setupUi(this);
    SetzePfad(pfad);
    ui->Tabelle->setModel(modell);
    // Fixed widths: fitting the columns to their contents would measure
    // every cell of a long list and hold up its opening.
    ui->Tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    ui->Tabelle->setColumnWidth(Listenmodell::Nummer, 60);
    ui->Tabelle->setColumnWidth(Listenmodell::Eingabe, 200);
    ui->Tabelle->setColumnWidth(Listenmodell::Verb, 120);
    ui->Tabelle->setColumnWidth(Listenmodell::Uebersetzung, 140);
    ui->Tabelle->setItemDelegateForColumn(Listenmodell::Woerterbuch, new Auswahlliste(this));
    ui->Tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    ZeigeZusammenfassung();
    // Edits and accepted suggestions change what the outputs take.
    connect(modell, &QAbstractItemModel::dataChanged, this, [this] {
        ZeigeZusammenfassung();
        ZeigeGrund();
    });
    connect(ui->VorschlagUebernehmen, &QPushButton::clicked, this, [this] {
        for (const QModelIndex& zeile : ui->Tabelle->selectionModel()->selectedRows()) {
            modell->UebernimmVorschlag(zeile.row());
        }
        if (const QModelIndex aktuell = ui->Tabelle->currentIndex(); aktuell.isValid()) {
            modell->UebernimmVorschlag(aktuell.row());
            emit EintragGewaehlt(aktuell.row(), Text(modell->Eintrag(aktuell.row()).Eingabe));
        }
    });
    connect(ui->AlleVorschlaegeUebernehmen, &QPushButton::clicked, this, [this] {
        if (!PruefeAlleVerben()) {
            return;
        }
        for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
            modell->UebernimmVorschlag(zeile);
        }
    });
    connect(ui->UebersetzungenErgaenzen, &QPushButton::clicked, this, [this] {
        if (WoerterbuchLesbar()) {
            modell->ErgaenzeUebersetzungen();
        }
    });

    // A refused row tells its reason here, not in a box that would stop
    // the walk through the list with the arrow keys.
    connect(ui->Tabelle->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aktuell) {
                ZeigeGrund();
                if (aktuell.isValid() && modell->MachtKarte(aktuell.row())) {
                    emit EintragGewaehlt(aktuell.row(),
                                         Text(modell->Eintrag(aktuell.row()).Eingabe));
                }
            });
    // The main window's card follows an edit of the row it was drawn from.
    connect(modell, &Listenmodell::EintragGeaendert, this, [this](int zeile) {
        if (modell->MachtKarte(zeile)) {
            emit EintragGeaendert(zeile, Text(modell->Eintrag(zeile).Eingabe));
        }
    });
    connect(modell, &QAbstractItemModel::modelReset, this, &Listenfenster::ListeNeuGelesen);
    ui->ListeSpeichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(ui->ListeSpeichern, &QPushButton::clicked, this, &Listenfenster::ListeSpeichernClick);
    ui->SpeichernUnter->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(ui->SpeichernUnter, &QPushButton::clicked, this, &Listenfenster::SpeichernUnterClick);
    connect(ui->PdfSpeichern, &QPushButton::clicked, this, &Listenfenster::PdfSpeichernClick);
    connect(ui->Drucken, &QPushButton::clicked, this, &Listenfenster::DruckenClick);
    connect(ui->BitmapsSpeichern, &QPushButton::clicked, this,
            &Listenfenster::BitmapsSpeichernClick);
    connect(ui->AnkiSpeichern, &QPushButton::clicked, this, &Listenfenster::AnkiSpeichernClick);
}

Listenfenster::~Listenfenster() = default;

void Listenfenster::ZeitformGewechselt() {
    modell->PruefeInZeit(zeitform());
    ZeigeZusammenfassung();
    ZeigeGrund();
}

bool Listenfenster::PruefeAlleVerben() {
    if (modell->AllesGeprueft()) {
        return true;
    }
    QProgressDialog fortschritt(QStringLiteral("Die Vorschläge werden gesucht …"),
                                QStringLiteral("Abbrechen"), 0, modell->rowCount(), this);
    fortschritt.setObjectName(QStringLiteral("Vorschlagssuche"));
    fortschritt.setWindowTitle(QStringLiteral("Tormelin"));
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(500);
    return modell->PruefeRest([&fortschritt](std::size_t erledigt, std::size_t) {
        fortschritt.setValue(static_cast<int>(erledigt));
        return !fortschritt.wasCanceled();
    });
}

void Listenfenster::ZeigeZusammenfassung() {
    const int karten = modell->rowCount() - modell->Abgelehnte();
    const Zeitform zeit = modell->Zeit();
    QString anzahl = Anzahl(karten, QStringLiteral("Karte"), QStringLiteral("Karten"));
    if (zeit != Zeitform::Praesens) {
        anzahl += QStringLiteral(" im ") + Text(AngabeZu(zeit).Name);
    }
    ui->Zusammenfassung->setText(QStringLiteral("%1, %2 abgelehnt · gelesen als %3")
                                     .arg(anzahl)
                                     .arg(modell->Abgelehnte())
                                     .arg(Text(Kodierungsname(modell->Kodierung()))) +
                                 Kopfzeilentext(modell->Kopfzeile()));
}

void Listenfenster::ZeigeGrund() {
    const QModelIndex aktuell = ui->Tabelle->currentIndex();
    if (!aktuell.isValid() || modell->MachtKarte(aktuell.row())) {
        ui->Grund->clear();
        return;
    }
    ui->Grund->setText(QStringLiteral("Zeile %1: %2")
                           .arg(modell->Eintrag(aktuell.row()).Zeile)
                           .arg(Text(modell->Grund(aktuell.row()))));
}

QStringList Listenfenster::OhneKarte() const {
    QStringList ohne;
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        if (!modell->MachtKarte(zeile)) {
            // The entry as its cell shows it, cut short if it is long.
            ohne.append(QStringLiteral("Zeile %1: %2 (%3)")
                            .arg(modell->Eintrag(zeile).Zeile)
                            .arg(modell->index(zeile, Listenmodell::Eingabe).data().toString(),
                                 Text(modell->Grund(zeile))));
        }
    }
    return ohne;
}

void Listenfenster::FuerJedenEintrag(
    const std::function<bool(const Listeneintrag&, std::optional<Kartendaten>)>& schritt) const {
    const bool h = konsonantischesH();
    const Zeitform zeit = zeitform();
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        const Listeneintrag& eintrag = modell->Eintrag(zeile);
        if (!schritt(eintrag, modell->MachtKarte(zeile) ? Konjugiere(eintrag.Eingabe, h, zeit)
                                                        : std::nullopt)) {
            return;
        }
    }
}

std::vector<Kartendaten> Listenfenster::Karten() const {
    std::vector<Kartendaten> karten;
    FuerJedenEintrag([&karten](const Listeneintrag&, std::optional<Kartendaten> karte) {
        if (karte) {
            karten.push_back(std::move(*karte));
        }
        return true;
    });
    return karten;
}

bool Listenfenster::MitFortschritt(const QString& text,
                                   const std::function<Ergebnis(const Fortschritt&)>& arbeit) {
    QProgressDialog fortschritt(text, QStringLiteral("Abbrechen"), 0, 0, this);
    fortschritt.setObjectName(QStringLiteral("Fortschritt"));
    fortschritt.setWindowTitle(QStringLiteral("Tormelin"));
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(0);
    // Showing the progress lets the user's events through, the cancel too.
    const auto fehler = arbeit([&fortschritt](std::size_t fertig, std::size_t gesamt) {
        fortschritt.setMaximum(int(gesamt));
        fortschritt.setValue(int(fertig));
        return !fortschritt.wasCanceled();
    });
    fortschritt.reset();
    if (fehler && !fehler->Abgebrochen) {
        ZeigeFehler(fehler->Meldung);
    }
    return !fehler;
}

bool Listenfenster::Geaendert() const {
    return modell->Geaendert();
}

void Listenfenster::closeEvent(QCloseEvent* ereignis) {
    if (!Geaendert()) {
        ereignis->accept();
        return;
    }
    QMessageBox frage(QMessageBox::Question, QStringLiteral("Tormelin"),
                      QStringLiteral("Die Liste wurde geändert. Änderungen speichern?"),
                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    frage.setObjectName(QStringLiteral("Aenderungsfrage"));
    frage.button(QMessageBox::Save)->setText(QStringLiteral("&Speichern"));
    frage.button(QMessageBox::Discard)->setText(QStringLiteral("&Verwerfen"));
    frage.button(QMessageBox::Cancel)->setText(QStringLiteral("&Abbrechen"));
    frage.setDefaultButton(QMessageBox::Save);
    frage.setEscapeButton(QMessageBox::Cancel);
    const int antwort = frage.exec();
    if (antwort == QMessageBox::Discard ||
        (antwort == QMessageBox::Save && ListeSpeichernClick())) {
        ereignis->accept();
    } else {
        ereignis->ignore();
    }
}

bool Listenfenster::ListeSpeichernClick() {
    if (PruefeDatei(Dateipfad(pfad), modell->Vokabelliste().Rohbytes) == Dateistand::Veraendert) {
        switch (FrageNachFremdaenderung(this)) {
        case Fremdaenderung::Ueberschreiben:
            break;
        case Fremdaenderung::NeuLaden:
            LadeNeu();
            return false;
        case Fremdaenderung::Abbrechen:
            return false;
        }
    }
    return SchreibeNach(pfad);
}

bool Listenfenster::SpeichernUnterClick() {
    const QFileInfo bisher(pfad);
    const auto gewaehlt =
        FrageSpeicherort(this, QStringLiteral("Liste speichern unter"),
                         QStringLiteral("Vokabellisten (*.txt *.csv *.tsv);;Alle Dateien (*)"),
                         bisher.suffix().isEmpty() ? QStringLiteral("txt") : bisher.suffix(), pfad);
    if (!gewaehlt) {
        return false;
    }
    // Its own file, chosen again, is saved as "Liste speichern" saves it.
    const QFileInfo ziel(*gewaehlt);
    if (bisher.exists() && ziel.exists() &&
        ziel.canonicalFilePath() == bisher.canonicalFilePath()) {
        return ListeSpeichernClick();
    }
    return SchreibeNach(QDir::cleanPath(ziel.absoluteFilePath()));
}

bool Listenfenster::SchreibeNach(const QString& ziel) {
    const Textkodierung gelesen = modell->Kodierung();
    const Listenbytes gespeichert = SchreibeListe(modell->Vokabelliste());
    if (!gespeichert.Verluste.empty() && !VerlusteHinnehmen(this, gespeichert, gelesen)) {
        return false;
    }
    const QByteArray bytes(gespeichert.Bytes.data(),
                           static_cast<qsizetype>(gespeichert.Bytes.size()));
    const QString name = QDir::toNativeSeparators(ziel);
    if (const auto fehler = ausgabe::SchreibeDatei(QFile::encodeName(ziel), bytes)) {
        ZeigeFehler(ausgabe::Schreibmeldung(name.toStdString(), *fehler));
        return false;
    }
    // The list as the file now reads, with the bytes of the file; edits
    // that made it too long to read keep the list as it is.
    auto zurueck = LeseListe(gespeichert.Bytes);
    if (std::holds_alternative<Fehler>(zurueck)) {
        Liste liste = modell->Vokabelliste();
        liste.Kodierung = gespeichert.Kodierung;
        liste.Rohbytes = gespeichert.Bytes;
        zurueck = std::move(liste);
    }
    modell->Gespeichert(std::get<Liste>(std::move(zurueck)));
    SetzePfad(ziel);
    ZeigeZusammenfassung();
    ZeigeGrund();
    QString bericht = QStringLiteral("Die Liste wurde als „%1“ gespeichert.").arg(name);
    if (gespeichert.Kodierung != gelesen) {
        bericht +=
            QStringLiteral("\nSie ist als %1 statt als %2 gespeichert, damit sie genau so "
                           "wieder gelesen wird.")
                .arg(Text(Kodierungsname(gespeichert.Kodierung)), Text(Kodierungsname(gelesen)));
    }
    ZeigeMeldung(bericht);
    return true;
}

void Listenfenster::LadeNeu() {
    auto gelesen = LeseListendatei(Dateipfad(pfad));
    if (const auto* fehler = std::get_if<Fehler>(&gelesen)) {
        ZeigeFehler(fehler->Meldung);
        return;
    }
    modell->Ersetze(std::get<Liste>(std::move(gelesen)));
    ZeigeZusammenfassung();
    ZeigeGrund();
}

void Listenfenster::SetzePfad(const QString& neu) {
    pfad = neu;
    setWindowTitle(QStringLiteral("Vokabelliste – ") + QFileInfo(pfad).fileName());
}

void Listenfenster::WiederGeoeffnet() {
    if (!Geaendert() &&
        PruefeDatei(Dateipfad(pfad), modell->Vokabelliste().Rohbytes) == Dateistand::Veraendert) {
        LadeNeu();
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void Listenfenster::PdfSpeichernClick() {
    const auto gewaehlt =
        FrageSpeicherort(this, QStringLiteral("Als PDF speichern"),
                         QStringLiteral("PDF-Dateien (*.pdf)"), QStringLiteral("pdf"));
    if (!gewaehlt) {
        return;
    }
    const QByteArray pfad = QFile::encodeName(*gewaehlt);
    const auto papier =
        ui->Papier->currentIndex() == 1 ? ausgabe::Papier::Letter : ausgabe::Papier::A4;
    const auto karten = Karten();
    const bool gespeichert = MitFortschritt(
        QStringLiteral("Die Bögen werden gespeichert …"), [&](const Fortschritt& fortschritt) {
            return ausgabe::SpeichereBoegen(karten, papier, pfad, fortschritt);
        });
    if (!gespeichert) {
        return;
    }
    Bericht bericht{QStringLiteral("Die Bögen wurden als „%1“ gespeichert.")
                        .arg(QDir::toNativeSeparators(*gewaehlt))};
    bericht.OhneKarte(OhneKarte());
    Melde(this, bericht);
}

void Listenfenster::DruckenClick() {
    const auto teil = ausgabe::LadeDruckteil(ausgabe::BoegenNichtGedruckt);
    if (const auto* fehler = std::get_if<Fehler>(&teil)) {
        ZeigeFehler(fehler->Meldung);
        return;
    }
    auto gewaehlt = std::get<const ausgabe::Druckteil*>(teil)->WaehleDrucker(this);
    if (const auto* fehler = std::get_if<Fehler>(&gewaehlt)) {
        if (!fehler->Abgebrochen) {
            ZeigeFehler(fehler->Meldung);
        }
        return;
    }
    ausgabe::Bogendruck& druck = *std::get<std::unique_ptr<ausgabe::Bogendruck>>(gewaehlt);
    const auto karten = Karten();
    const bool gedruckt = MitFortschritt(druck.Text(), [&](const Fortschritt& fortschritt) {
        return druck.Drucke(karten, fortschritt);
    });
    Bericht bericht{QStringLiteral("Die Bögen wurden gedruckt.")};
    bericht.OhneKarte(OhneKarte());
    // A print of every entry ends without a box.
    if (gedruckt && !bericht.einzeln.isEmpty()) {
        ZeigeBericht(this, bericht);
    }
}

void Listenfenster::BitmapsSpeichernClick() {
    // Qt's own dialog, so that it speaks German everywhere.
    QFileDialog dialog(this, QStringLiteral("Ordner für die Bitmap-Dateien wählen"));
    dialog.setObjectName(QStringLiteral("Ordnerwahl"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (FrageMitLetztemOrdner(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    SpeichereBitmaps(dialog.selectedFiles().constFirst());
}

void Listenfenster::SpeichereBitmaps(const QString& ordner) {
    const QString ordnername = QDir::toNativeSeparators(ordner);
    ausgabe::Kartenordner kartenordner(ordner);
    if (const auto grund = kartenordner.Hindernis()) {
        ZeigeFehler(QStringLiteral("In den Ordner „%1“ kann nicht geschrieben werden: %2")
                        .arg(ordnername, Text(ausgabe::Grundtext(*grund)))
                        .toStdString());
        return;
    }
    QProgressDialog fortschritt(QStringLiteral("Die Karten werden gespeichert …"),
                                QStringLiteral("Abbrechen"), 0,
                                modell->rowCount() - modell->Abgelehnte(), this);
    fortschritt.setObjectName(QStringLiteral("Fortschritt"));
    fortschritt.setWindowTitle(QStringLiteral("Tormelin"));
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(0);
    QStringList abgelehnt;
    QStringList unschreibbar;
    int gespeichert = 0;
    FuerJedenEintrag([&](const Listeneintrag& eintrag, std::optional<Kartendaten> daten) {
        if (!daten) {
            abgelehnt.append(
                QStringLiteral("Zeile %1: %2").arg(eintrag.Zeile).arg(Text(eintrag.Eingabe)));
            return true;
        }
        // Showing the progress lets the user's events through, the cancel too.
        fortschritt.setValue(gespeichert + static_cast<int>(unschreibbar.size()));
        if (fortschritt.wasCanceled()) {
            return false;
        }
        // One card that cannot be written (its name too long, say) is
        // reported at the end; the others are still written.
        if (const auto fehler = kartenordner.Schreibe(*daten, eintrag.Eingabe)) {
            unschreibbar.append(
                QStringLiteral("Zeile %1: %2 (%3)")
                    .arg(eintrag.Zeile)
                    .arg(Text(eintrag.Eingabe), Text(ausgabe::Grundtext(fehler->grund))));
            return true;
        }
        ++gespeichert;
        return true;
    });
    fortschritt.setValue(gespeichert + static_cast<int>(unschreibbar.size()));
    if (fortschritt.wasCanceled()) {
        return;
    }
    QStringList verweigert;
    for (const auto& abgewiesen : kartenordner.Uebernimm()) {
        verweigert.append(QStringLiteral("%1: %2").arg(
            Text(abgewiesen.datei), Text(ausgabe::Grundtext(abgewiesen.fehler.grund))));
    }
    gespeichert -= static_cast<int>(verweigert.size());

    Bericht bericht{QStringLiteral("%1 im Ordner „%2“ gespeichert.")
                        .arg(Anzahl(gespeichert, QStringLiteral("Karte"), QStringLiteral("Karten")),
                             ordnername)};
    bericht.Absatz(abgelehnt,
                   QStringLiteral("%1 ohne Karte (nicht unterstützt).")
                       .arg(Anzahl(static_cast<int>(abgelehnt.size()), QStringLiteral("Eintrag"),
                                   QStringLiteral("Einträge"))),
                   QStringLiteral("Ohne Karte:"));
    bericht.Absatz(unschreibbar,
                   QStringLiteral("%1 nicht geschrieben, weil die Datei sich nicht schreiben ließ.")
                       .arg(Anzahl(static_cast<int>(unschreibbar.size()), QStringLiteral("Karte"),
                                   QStringLiteral("Karten"))),
                   QStringLiteral("Nicht schreibbar:"));
    bericht.Absatz(verweigert,
                   QStringLiteral("%1 nicht geschrieben, weil der Name schon anders belegt ist.")
                       .arg(Anzahl(static_cast<int>(verweigert.size()), QStringLiteral("Datei"),
                                   QStringLiteral("Dateien"))),
                   QStringLiteral("Nicht geschrieben:"));
    ZeigeBericht(this, bericht);
}

void Listenfenster::AnkiSpeichernClick() {
    const auto gewaehlt =
        FrageSpeicherort(this, QStringLiteral("Als Anki-Stapel speichern"),
                         QStringLiteral("Anki-Stapel (*.apkg)"), QStringLiteral("apkg"));
    if (!gewaehlt) {
        return;
    }
    const QString& pfad = *gewaehlt;
    // A verb given twice in the tense would be the same note twice; the later one
    // stays out.
    ausgabe::Stapelauswahl auswahl;
    QStringList doppelt;
    FuerJedenEintrag([&](const Listeneintrag& eintrag, std::optional<Kartendaten> karte) {
        if (karte && !auswahl.Nimm(std::move(*karte))) {
            doppelt.append(
                QStringLiteral("Zeile %1: %2").arg(eintrag.Zeile).arg(Text(eintrag.Eingabe)));
        }
        return true;
    });
    const auto& karten = auswahl.Karten();
    const std::filesystem::path ziel(QFile::encodeName(pfad).toStdString());
    const std::string stapel = QFileInfo(pfad).completeBaseName().toStdString();
    const bool gespeichert = MitFortschritt(
        QStringLiteral("Der Anki-Stapel wird gespeichert …"), [&](const Fortschritt& fortschritt) {
            return ausgabe::SpeichereAnkistapel(ziel, stapel, karten, fortschritt,
                                                ui->MitAussprache->isChecked());
        });
    if (!gespeichert) {
        return;
    }
    Bericht bericht{QStringLiteral("Der Anki-Stapel wurde als „%1“ gespeichert.")
                        .arg(QDir::toNativeSeparators(pfad))};
    bericht.OhneKarte(OhneKarte());
    bericht.Absatz(doppelt,
                   QStringLiteral("%1 schon im Stapel und nur einmal gespeichert.")
                       .arg(Anzahl(static_cast<int>(doppelt.size()), QStringLiteral("Verb stand"),
                                   QStringLiteral("Verben standen"))),
                   QStringLiteral("Schon im Stapel:"));
    Melde(this, bericht);
}

} // namespace tormelin
