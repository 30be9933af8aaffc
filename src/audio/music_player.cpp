/*
 * Wraps one music stream, which the first Load creates and later ones reuse. Until then the
 * transport calls answer E_FAIL and the readings are zero. Looping is done here, not in the
 * stream: its notice is posted to the window, and HandleGraphEvents then starts the finished music
 * again.
 */
#include "audio/music_player.h"

#include "audio/volume_percent.h"
#include "platform/audio/sound_results.h"
#include "platform/window/message_queue.h"

CMusicPlayer::CMusicPlayer() = default;

CMusicPlayer::~CMusicPlayer() = default;

HRESULT CMusicPlayer::GetFileName(std::wstring* name) {
  if (!name) return E_POINTER;
  *name = fileName_;
  return S_OK;
}

HRESULT CMusicPlayer::Load(std::wstring name) {
  // Set before the stream is tried: a failed creation clears it again, but a file that fails to
  // render leaves its name here.
  fileName_ = name;
  if (!graph_) {
    const HRESULT hr = platform::MusicStream::Create(&graph_);
    if (Failed(hr)) {
      fileName_.clear();
      return hr;
    }
  }
  return graph_->RenderFile(name.c_str());
}

HRESULT CMusicPlayer::Play() {
  return graph_ ? graph_->Run() : E_FAIL;
}

HRESULT CMusicPlayer::Pause() {
  return graph_ ? graph_->Pause() : E_FAIL;
}

HRESULT CMusicPlayer::Stop() {
  return graph_ ? graph_->Stop() : E_FAIL;
}

HRESULT CMusicPlayer::Rewind() {
  return graph_ ? graph_->SetCurrentPosition(0.0) : E_FAIL;
}

float CMusicPlayer::GetVolume() {
  std::int32_t level = 0;
  if (!graph_ || Failed(graph_->GetVolume(&level))) return 0.0f;
  return HundredthsDbToPercent(level);
}

void CMusicPlayer::SetVolume(float percent) {
  if (graph_) graph_->SetVolume(PercentToHundredthsDb(percent));
}

bool CMusicPlayer::Running() const {
  return graph_ && graph_->Running();
}

double CMusicPlayer::Position() const {
  double at = 0.0;
  if (!graph_ || Failed(graph_->GetCurrentPosition(&at))) return 0.0;
  return at;
}

HRESULT CMusicPlayer::SetEventWindow(platform::StreamNotice notice) {
  return graph_ ? graph_->SetNotify(std::move(notice)) : E_FAIL;
}

HRESULT CMusicPlayer::SetEventWindow(platform::HWND window) {
  // PostMessage is the one window call that is safe from the audio thread.
  return SetEventWindow([window] { platform::PostMessage(window, kMusicNotifyMessage); });
}

HRESULT CMusicPlayer::HandleGraphEvents() {
  if (!graph_) return S_OK;
  std::int32_t code = 0;
  // Drains the queue, since several events may wait behind one message; GetEvent failing ends the
  // loop. Without the loop flag a completed stream is left as it is, and the results of Rewind and
  // Play are not passed on.
  while (Succeeded(graph_->GetEvent(&code))) {
    if (code == platform::EC_COMPLETE && loop_) {
      Rewind();
      Play();
    }
  }
  return S_OK;
}
