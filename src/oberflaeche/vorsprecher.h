// Plays a spoken card on the default audio output from its raw samples.
// Made at the first "Anhören", so that the start loads no audio.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

class QAudioSink;

namespace tormelin {

struct Klang;

class Vorsprecher : public QObject {
  public:
    explicit Vorsprecher(QObject* parent);

    // Starts playing `klang`, cutting off what still plays; the reason in
    // German if there is no audio output or it does not start.
    std::optional<QString> Spiele(const Klang& klang);

  private:
    void Halte();

    QAudioSink* ausgabe_ = nullptr;
    QByteArray werte_;
    QBuffer puffer_;
};

} // namespace tormelin
