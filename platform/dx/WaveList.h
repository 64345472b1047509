// The sound effects: the sound device component (TDXSound) and the wave list bound to it
// (TDXWaveList), whose items play their wave on voices that share one master buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/formats/WaveFormat.h"
#include "platform/toolkit/Audio.h"

class TDXWaveList;

class EWaveCollectionError : public Exception {
public:
    using Exception::Exception;
};

// The sound device. Without a usable device it simply stays not ready and every play is silent:
// the game must run the same on a machine with no sound.
class TDXSound {
public:
    enum TDXSoundOption : std::uint32_t { soGlobalFocus = 1, soStickyFocus = 2 };

    TDXSound() = default;
    ~TDXSound();
    TDXSound(const TDXSound&) = delete;
    TDXSound& operator=(const TDXSound&) = delete;

    bool AutoInitialize = true;
    // Focus flags of the buffers; empty: effects follow the system's ordinary focus rule.
    std::uint32_t Options = 0;

    // The owner's definition has been loaded: opens the device when AutoInitialize is set. A
    // device that cannot be had is not an error here.
    void Loaded();
    // Opens the platform's device and loads every bound list's waves into it, once.
    void Initialize();
    // Drops every buffer and voice of the bound lists; the device itself stays the platform's.
    void Finalize();
    bool Initialized() const { return device_ != nullptr; }
    IAudioDevice* Device() const { return device_; }

private:
    friend class TDXWaveList;
    void Bind(TDXWaveList* list);
    void Unbind(TDXWaveList* list);

    IAudioDevice* device_ = nullptr;
    std::vector<TDXWaveList*> lists_;
};

// One named wave and the voices that play it.
class TWaveCollectionItem {
public:
    explicit TWaveCollectionItem(std::string name = {}) : Name(std::move(name)) {}
    ~TWaveCollectionItem();
    TWaveCollectionItem(const TWaveCollectionItem&) = delete;
    TWaveCollectionItem& operator=(const TWaveCollectionItem&) = delete;

    std::string Name;
    bool Looped = false;
    std::int32_t MaxPlayingCount = 0; // 0: as many voices as are ever sounding at once

    // The stored RIFF WAVE file, read as it is set so that a bad one is refused at load. The
    // bytes are not copied: they must live as long as the item (the embedded ones always do).
    void SetWave(std::span<const std::uint8_t> file);
    std::span<const std::uint8_t> Wave() const { return wave_; }
    const WaveData& Format() const { return format_; }

    // Plays the wave once from its start; with `wait`, returns only when that voice has finished.
    // Silent, and no error, while the item is not ready.
    void PlayWave(bool wait);

    // Whether the device opened and the item got its master buffer's turn.
    bool Initialized() const { return initialized_; }
    std::size_t VoiceCount() const { return voices_.size(); }
    std::size_t PlayingCount() const;

private:
    friend class TDXWaveList;
    void Initialize(IAudioDevice& device);
    void Finalize();
    ISoundVoice* ChooseVoice();

    std::span<const std::uint8_t> wave_;
    WaveData format_;
    bool initialized_ = false;
    std::unique_ptr<ISoundBuffer> buffer_;
    std::unique_ptr<ISoundVoice> loop_voice_;          // the master's own playback for looped items
    std::vector<std::unique_ptr<ISoundVoice>> voices_; // in the order they were made
};

// The list's items in index order, found by name without regard to letter case.
class TWaveCollection {
public:
    TWaveCollectionItem& Add(std::string name);
    std::size_t Count() const { return items_.size(); }
    TWaveCollectionItem& operator[](std::size_t index) { return *items_.at(index); }
    const TWaveCollectionItem& operator[](std::size_t index) const { return *items_.at(index); }
    // -1 when there is none.
    int IndexOf(std::string_view name) const;
    // Raises EWaveCollectionError("Wave '<name>' not found") when there is none.
    TWaveCollectionItem& FindWave(std::string_view name);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<TWaveCollectionItem>> items_;
};

class TDXWaveList {
public:
    explicit TDXWaveList(TDXSound* sound = nullptr) { SetDXSound(sound); }
    ~TDXWaveList();
    TDXWaveList(const TDXWaveList&) = delete;
    TDXWaveList& operator=(const TDXWaveList&) = delete;

    // Loaded into the device when it opens; items added later become ready at its next opening.
    TWaveCollection Items;

    // Binding to a device that is already open loads the waves at once.
    void SetDXSound(TDXSound* sound);
    TDXSound* DXSound() const { return sound_; }

private:
    friend class TDXSound;
    void DeviceOpened(IAudioDevice& device);
    void DeviceClosing();

    TDXSound* sound_ = nullptr;
};
