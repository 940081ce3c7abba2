/*
 * Plays one clip at a time by copying its mono 16-bit samples into a buffer from which a
 * QAudioSink reads. Each call first tears down the previous sink, and one that fails returns a
 * German message instead of nothing.
 */
#include "oberflaeche/vorsprecher.h"

#include "aussprache/aussprache.h"
#include "programmteil/programmteil.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QMediaDevices>

namespace tormelin {
namespace {

using namespace Qt::StringLiterals;

class Vorsprecher : public QObject {
  public:
    explicit Vorsprecher(QObject* parent) : QObject(parent) {}

    std::optional<QString> Spiele(const Klang& klang);

  private:
    void Halte();

    QAudioSink* ausgabe_ = nullptr;
    // The buffer reads these bytes in place, so they may change only after Halte() has closed it.
    QByteArray werte_;
    QBuffer puffer_;
};

// The sink goes before the buffer it reads from. With nothing playing, this does nothing.
void Vorsprecher::Halte() {
    if (ausgabe_) {
        ausgabe_->stop();
        delete ausgabe_;
        ausgabe_ = nullptr;
    }
    puffer_.close();
}

std::optional<QString> Vorsprecher::Spiele(const Klang& klang) {
    Halte();
    const QAudioDevice geraet = QMediaDevices::defaultAudioOutput();
    if (geraet.isNull()) {
        return u"Kein Audiogerät gefunden: Die Aussprache kann nicht abgespielt werden."_s;
    }
    QAudioFormat format;
    format.setSampleRate(klang.Abtastrate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // Copies the samples, so playback outlives `klang`. The size is in bytes: 1000 two-byte
    // samples give 2000.
    werte_ = QByteArray(reinterpret_cast<const char*>(klang.Werte.data()),
                        static_cast<qsizetype>(klang.Werte.size() * sizeof(klang.Werte[0])));
    puffer_.setBuffer(&werte_);
    puffer_.open(QIODevice::ReadOnly);
    ausgabe_ = new QAudioSink(geraet, format, this);
    ausgabe_->start(&puffer_);
    // start() returns no result, so failure shows only in the error and state.
    if (ausgabe_->error() != QAudio::NoError || ausgabe_->state() == QAudio::StoppedState) {
        Halte();
        return u"Das Audiogerät „%1“ startet nicht: Die Aussprache kann nicht abgespielt werden."_s
            .arg(geraet.description());
    }
    // Played to the end, the output is idle and lets the device go.
    connect(ausgabe_, &QAudioSink::stateChanged, this, [this](QAudio::State zustand) {
        // Only stopped here, not deleted, because the sink is still emitting this signal; the next
        // Halte() deletes it.
        if (zustand == QAudio::IdleState) {
            ausgabe_->stop();
        }
    });
    return std::nullopt;
}

// One for the whole program, ended with it.
std::optional<QString> Spiele(const Klang& klang) {
    static auto* vorsprecher = new Vorsprecher(QCoreApplication::instance());
    return vorsprecher->Spiele(klang);
}

const Wiedergabe wiedergabe{&Spiele};

} // namespace
} // namespace tormelin

TORMELIN_PROGRAMMTEIL(tormelin::wiedergabe)
