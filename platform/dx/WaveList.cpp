#include "platform/dx/WaveList.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/toolkit/Platform.h"

// [SECTION] The sound device

TDXSound::~TDXSound() {
    Finalize();
    for (TDXWaveList* list : lists_)
        list->sound_ = nullptr;
}

void TDXSound::Loaded() {
    if (!AutoInitialize) return;
    // A machine without sound plays the game silently: whatever stops the device from opening
    // is swallowed here and the effects simply never become ready.
    try {
        Initialize();
    } catch (const Exception&) {
        Finalize();
    }
}

void TDXSound::Initialize() {
    Finalize();
    IAudioDevice* device = Platform().OpenAudio();
    if (!device) return;
    device_ = device;
    try {
        for (TDXWaveList* list : lists_)
            list->DeviceOpened(*device_);
    } catch (...) {
        Finalize();
        throw;
    }
}

void TDXSound::Finalize() {
    if (!device_) return;
    for (TDXWaveList* list : lists_)
        list->DeviceClosing();
    device_ = nullptr;
}

void TDXSound::Bind(TDXWaveList* list) {
    lists_.push_back(list);
}

void TDXSound::Unbind(TDXWaveList* list) {
    std::erase(lists_, list);
}

// [SECTION] Wave items

TWaveCollectionItem::~TWaveCollectionItem() {
    Finalize();
}

void TWaveCollectionItem::SetWave(std::span<const std::uint8_t> file) {
    format_ = ReadWave(file);
    wave_ = file;
}

void TWaveCollectionItem::Initialize(IAudioDevice& device) {
    Finalize();
    if (wave_.empty()) return;
    // Converted once, here; every play after this only starts a voice over these samples.
    const WaveFormatInfo info{format_.Channels, format_.SamplesPerSec, format_.BitsPerSample};
    buffer_ = device.CreateBuffer(Name, info, format_.Samples);
    initialized_ = buffer_ != nullptr;
}

void TWaveCollectionItem::Finalize() {
    // Voices go before the buffer whose samples they share.
    voices_.clear();
    loop_voice_.reset();
    buffer_.reset();
    initialized_ = false;
}

std::size_t TWaveCollectionItem::PlayingCount() const {
    std::size_t n = loop_voice_ && loop_voice_->Playing() ? 1 : 0;
    for (const auto& voice : voices_)
        n += voice->Playing() ? 1 : 0;
    return n;
}

ISoundVoice* TWaveCollectionItem::ChooseVoice() {
    // A finished voice is reused first, so the list only grows to the most ever sounding at once.
    for (const auto& voice : voices_)
        if (!voice->Playing()) return voice.get();
    if (MaxPlayingCount > 0 && voices_.size() >= static_cast<std::size_t>(MaxPlayingCount)) {
        // At the cap the oldest voice is cut and goes to the back as the newest.
        std::rotate(voices_.begin(), voices_.begin() + 1, voices_.end());
        return voices_.back().get();
    }
    if (!buffer_) return nullptr;
    std::unique_ptr<ISoundVoice> voice = buffer_->Duplicate();
    if (!voice) return nullptr; // the mixer is out of voices: this play stays silent
    voices_.push_back(std::move(voice));
    return voices_.back().get();
}

void TWaveCollectionItem::PlayWave(bool wait) {
    if (!initialized_) return;
    if (Looped) {
        if (!loop_voice_) loop_voice_ = buffer_->Duplicate();
        if (loop_voice_) loop_voice_->RestartLooped();
        return;
    }
    // A second play of a wave that is still sounding never cuts the first short.
    ISoundVoice* voice = ChooseVoice();
    if (!voice) return;
    voice->Restart();
    if (wait)
        while (voice->Playing())
            Platform().Sleep(10);
}

// [SECTION] The collection and the list

TWaveCollectionItem& TWaveCollection::Add(std::string name) {
    items_.push_back(std::make_unique<TWaveCollectionItem>(std::move(name)));
    return *items_.back();
}

int TWaveCollection::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (SameText(items_[i]->Name, name)) return static_cast<int>(i);
    return -1;
}

TWaveCollectionItem& TWaveCollection::FindWave(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) throw EWaveCollectionError("Wave '" + std::string(name) + "' not found");
    return *items_[static_cast<std::size_t>(index)];
}

TDXWaveList::~TDXWaveList() {
    SetDXSound(nullptr);
}

void TDXWaveList::SetDXSound(TDXSound* sound) {
    if (sound == sound_) return;
    if (sound_) {
        DeviceClosing();
        sound_->Unbind(this);
    }
    sound_ = sound;
    if (!sound_) return;
    sound_->Bind(this);
    if (sound_->Initialized()) DeviceOpened(*sound_->Device());
}

void TDXWaveList::DeviceOpened(IAudioDevice& device) {
    for (const auto& item : Items)
        item->Initialize(device);
}

void TDXWaveList::DeviceClosing() {
    for (const auto& item : Items)
        item->Finalize();
}
