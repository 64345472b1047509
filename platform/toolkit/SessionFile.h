// The file a recorded session goes to. The file the player named is never opened for writing:
// the session is written to a new file beside it, which takes that name (by a rename) once it has
// its first line. So an old file is never emptied by a game that could not start, a link is
// replaced rather than written through (as root, into a system file), and a FIFO or device is
// refused instead of blocking on it.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

class TSessionFile {
public:
    TSessionFile();
    ~TSessionFile();
    TSessionFile(const TSessionFile&) = delete;
    TSessionFile& operator=(const TSessionFile&) = delete;

    // Whether `name` can take a session, without touching anything: its folder must be one the
    // program can write in, and `name` nothing or a regular file or a link. Else `why` says what
    // is wrong, as a reason the player reads after the file's name.
    static bool Check(const std::string& name, std::string& why);
    // Makes the new file beside `name`; false with `why` when it cannot be made.
    bool Open(const std::string& name, std::string& why);
    std::ostream& Stream() { return out_; }
    // After each line written: the first time puts the new file in place under the player's
    // name; afterwards sees that it is still there (its folder may be removed during play). False
    // with `why` when the session has lost its place.
    bool Keep(std::string& why);

private:
    // Writes to a file descriptor, in a small buffer flushed by the stream's flush.
    class Buffer : public std::streambuf {
    public:
        Buffer() { setp(data_, data_ + sizeof data_); }
        int Fd = -1;

    protected:
        int overflow(int c) override;
        int sync() override;

    private:
        bool Drain();
        char data_[4096];
    };

    std::string name_, temporary_;
    bool placed_ = false;
    Buffer buffer_;
    std::ostream out_{&buffer_};
};
