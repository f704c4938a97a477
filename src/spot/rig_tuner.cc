/*
 * Sends one tune request over its own connection and reports at most one outcome for it. tune()
 * connects and writes the commands; repeated service() calls gather the replies until both
 * answers, a close or the deadline end it.
 */
#include "spot/rig_tuner.h"

#include "spot/rig_request.h"

namespace spot {

std::string RigTuner::noRadio() const {
  return "No radio at " + server_.text() + ": start varnmain first";
}

void RigTuner::tune(std::int64_t hertz, const std::string& rigMode, std::string done,
                    platform::Micros now) {
  received_.clear();
  done_ = std::move(done);
  deadline_ = now + kAnswerTime;
  answered_ = false;
  if (!client_.connect(server_)) {
    answered_ = true;  // service() reports it
    return;
  }
  client_.write(tuneRequest(hertz, rigMode));
}

std::optional<std::string> RigTuner::service(platform::Micros now) {
  if (!busy()) {
    if (!answered_) return std::nullopt;
    answered_ = false;
    return noRadio();
  }
  // Read before client_.service(), which can change the state; it tells a server that was never
  // reached from one that closed early.
  bool wasConnecting = client_.state() == TcpClient::State::Connecting;
  received_ += client_.service();
  if (received_.size() > kAnswerLimit) received_.resize(kAnswerLimit);
  TuneOutcome outcome = readTuneAnswers(received_);
  // Looked at before the closed state, so a server that answers and hangs up at once still gives
  // its outcome.
  if (outcome.complete) {
    client_.close();
    return outcome.ok ? done_ : outcome.words;
  }
  if (!busy()) {
    if (wasConnecting) return noRadio();
    return "The radio server at " + server_.text() + " closed before answering";
  }
  if (now >= deadline_) {
    client_.close();
    return "The radio server at " + server_.text() + " did not answer";
  }
  return std::nullopt;
}

}  // namespace spot
