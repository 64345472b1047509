// A small image in an X server's shared memory, as a software GL driver keeps its back buffer:
// what the present guard's tests put onto windows to make the driver's requests fail.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstddef>

class SharedImage {
public:
    SharedImage(Display* x, int width, int height) : x_(x) {
        const int screen = DefaultScreen(x);
        image_ = XShmCreateImage(x, DefaultVisual(x, screen), unsigned(DefaultDepth(x, screen)),
                                 ZPixmap, nullptr, &shm_, unsigned(width), unsigned(height));
        if (!image_) return;
        shm_.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * std::size_t(height),
                            IPC_CREAT | 0600);
        if (shm_.shmid < 0) return;
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shmctl(shm_.shmid, IPC_RMID, nullptr); // gone once both sides let go
        attached_ = XShmAttach(x, &shm_);
        XSync(x, False);
    }
    ~SharedImage() {
        if (attached_) XShmDetach(x_, &shm_);
        if (shm_.shmaddr) shmdt(shm_.shmaddr);
        if (image_) {
            image_->data = nullptr;
            XDestroyImage(image_);
        }
    }
    SharedImage(const SharedImage&) = delete;
    SharedImage& operator=(const SharedImage&) = delete;

    bool Attached() const { return attached_; }
    XImage* Image() const { return image_; }

private:
    Display* x_;
    XShmSegmentInfo shm_{};
    XImage* image_ = nullptr;
    bool attached_ = false;
};
