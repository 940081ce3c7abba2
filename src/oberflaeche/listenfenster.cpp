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

// A box over the list window with the report's text and its details, which
// scroll: however many lines they hold, the box stays small. Without
// details it is a plain message.
void ZeigeBericht(QWidget* eltern, const QString& text, const QStringList& einzeln) {
    if (einzeln.isEmpty()) {
        ZeigeMeldung(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tormelin"), text, QMessageBox::Ok, eltern);
    box.setObjectName(QStringLiteral("Bericht"));
    box.setDetailedText(einzeln.join(u'\n'));
    box.exec();
}

// Where a save dialog opens: in the folder of the last save with a file
// name proposed, or in the folder of a given file with its name.
enum class Startordner { Zuletzt, DerDatei };

// Qt's own save dialog, so that it speaks German everywhere; the chosen
// path, nothing after cancel. It proposes the file name of `vorschlag` and
// opens where `start` says.
std::optional<QString> FrageSpeicherort(QWidget* eltern, const QString& titel,
                                        const QString& filter, const QString& endung,
                                        const QString& vorschlag, Startordner start) {
    QFileDialog dialog(eltern, titel);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(endung);
    const QFileInfo datei(vorschlag);
    int antwort = QDialog::Rejected;
    if (start == Startordner::Zuletzt) {
        antwort = FrageMitLetztemOrdner(dialog, datei.fileName());
    } else {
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
            emit EintragGewaehlt(Text(modell->Eintrag(aktuell.row()).Eingabe));
        }
    });
    connect(ui->AlleVorschlaegeUebernehmen, &QPushButton::clicked, this, [this] {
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
                    emit EintragGewaehlt(Text(modell->Eintrag(aktuell.row()).Eingabe));
                }
            });
    ui->ListeSpeichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(ui->ListeSpeichern, &QPushButton::clicked, this, &Listenfenster::ListeSpeichernClick);
    ui->SpeichernUnter->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(ui->SpeichernUnter, &QPushButton::clicked, this, &Listenfenster::SpeichernUnterClick);
    // A button for each output that the table of formats gives the list;
    // the table names it and its caption, the form places it.
    for (const auto& angabe : ausgabe::Ausgabeformate) {
        if (angabe.Knopf.empty()) {
            continue;
        }
        if (auto* knopf = findChild<QPushButton*>(Text(angabe.Knopf))) {
            knopf->setText(Text(angabe.Aufschrift));
            connect(knopf, &QPushButton::clicked, this,
                    [this, format = angabe.Format] { AusgabeClick(format); });
        }
    }
}

Listenfenster::~Listenfenster() = default;

void Listenfenster::ZeitformGewechselt() {
    modell->PruefeInZeit(zeitform());
    ZeigeZusammenfassung();
    ZeigeGrund();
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
                         bisher.suffix().isEmpty() ? QStringLiteral("txt") : bisher.suffix(), pfad,
                         Startordner::DerDatei);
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

void Listenfenster::AusgabeClick(ausgabe::Ausgabeformat format) {
    const auto& angabe = ausgabe::AngabeZu(format);
    switch (angabe.Ziel) {
    case ausgabe::Zielart::Ordner: {
        // Qt's own dialog, so that it speaks German everywhere.
        QFileDialog dialog(this, Text(angabe.Dialogtitel));
        dialog.setObjectName(QStringLiteral("Ordnerwahl"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (FrageMitLetztemOrdner(dialog) == QDialog::Accepted &&
            !dialog.selectedFiles().isEmpty()) {
            SchreibeAusgabe(format, dialog.selectedFiles().constFirst());
        }
        return;
    }
    case ausgabe::Zielart::Datei: {
        const QString endung = Text(angabe.Endung);
        if (const auto gewaehlt = FrageSpeicherort(
                this, Text(angabe.Dialogtitel), Text(angabe.Dateifilter), endung,
                QFileInfo(pfad).completeBaseName() + u'.' + endung, Startordner::Zuletzt)) {
            SchreibeAusgabe(format, *gewaehlt);
        }
        return;
    }
    case ausgabe::Zielart::Drucker: {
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
        SchreibeAusgabe(format, {}, std::get<std::unique_ptr<ausgabe::Bogendruck>>(gewaehlt).get());
        return;
    }
    case ausgabe::Zielart::KartenDatei:
        return;
    }
}

ausgabe::Ausgabebericht Listenfenster::MitFortschritt(const ausgabe::Ausgabeauftrag& auftrag) {
    QProgressDialog fortschritt(this);
    fortschritt.setObjectName(QStringLiteral("Fortschritt"));
    fortschritt.setWindowTitle(QStringLiteral("Tormelin"));
    fortschritt.setCancelButtonText(QStringLiteral("Abbrechen"));
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(0);
    // Showing the progress lets the user's events through, the cancel too.
    return ausgabe::FuehreAus(auftrag, [&](const ausgabe::Laufstand& stand) {
        fortschritt.setLabelText(auftrag.Drucker != nullptr &&
                                         stand.Phase == ausgabe::Laufphase::Karten
                                     ? auftrag.Drucker->Text()
                                     : Text(ausgabe::Arbeitstext(auftrag.Format, stand.Phase)));
        fortschritt.setMaximum(static_cast<int>(stand.Gesamt));
        fortschritt.setValue(static_cast<int>(stand.Erledigt));
        return !fortschritt.wasCanceled();
    });
}

void Listenfenster::SchreibeAusgabe(ausgabe::Ausgabeformat format, const QString& ziel,
                                    ausgabe::Bogendruck* drucker) {
    ausgabe::Ausgabeauftrag auftrag;
    auftrag.Format = format;
    auftrag.Ziel = QFile::encodeName(ziel).toStdString();
    auftrag.Zeit = zeitform();
    auftrag.KonsonantischesH = konsonantischesH();
    auftrag.Bogenpapier =
        ui->Papier->currentIndex() == 1 ? ausgabe::Papier::Letter : ausgabe::Papier::A4;
    auftrag.MitAussprache = ui->MitAussprache->isChecked();
    auftrag.Drucker = drucker;
    auftrag.Eintraege.reserve(static_cast<std::size_t>(modell->rowCount()));
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        const Listeneintrag& eintrag = modell->Eintrag(zeile);
        auftrag.Eintraege.push_back(
            {eintrag.Zeile, eintrag.Eingabe, eintrag.Eingabe, eintrag.Abgelehnt});
    }

    const auto bericht = MitFortschritt(auftrag);
    if (bericht.Gescheitert) {
        if (!bericht.Gescheitert->Abgebrochen) {
            ZeigeFehler(bericht.Gescheitert->Meldung);
        }
        return;
    }
    QString text = Text(bericht.OhneKarte
                            ? ausgabe::KeineKarteSatz(format)
                            : ausgabe::Erledigtsatz(auftrag, bericht,
                                                    QDir::toNativeSeparators(ziel).toStdString()));
    QStringList einzeln;
    for (const auto& absatz : ausgabe::Berichtsabsaetze(bericht)) {
        text += u'\n' + Text(absatz.Satz);
        einzeln << Text(absatz.Ueberschrift);
        for (const auto& zeile : absatz.Zeilen) {
            einzeln << Text(zeile);
        }
    }
    ZeigeBericht(this, text, einzeln);
}

} // namespace tormelin
