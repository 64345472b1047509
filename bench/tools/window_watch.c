/* Runs a program in the current X server and watches what it costs: the time from exec to its
 * first frame on the screen, then, after a warm-up, its frames per second, its CPU (cores busy,
 * and milliseconds per frame) and its resident memory over a measuring span. A frame is one
 * repaint of at least half the screen, seen through the X damage extension, so the program needs
 * no help from inside; the first frame is the first repaint after which the screen shows the
 * window face colour (212, 208, 200) at (1000, 8), where the menu bar stands.
 *   window_watch WARMUP_S MEASURE_S PROGRAM [ARGS...]
 * Prints one line: first_frame_ms=... fps=... cpu=... cpu_ms_per_frame=... rss_mb=... */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

/* User plus system time of the process and all its threads, in seconds. */
static double CpuSeconds(pid_t pid) {
    char path[64], buf[1024];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[n] = 0;
    const char* p = strrchr(buf, ')'); /* the name may hold spaces */
    if (!p) return -1;
    unsigned long utime = 0, stime = 0;
    /* After ")": state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime
     */
    if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2)
        return -1;
    return (double)(utime + stime) / (double)sysconf(_SC_CLK_TCK);
}

static double RssMegabytes(pid_t pid) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    double kb = -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %lf kB", &kb) == 1) break;
    fclose(f);
    return kb / 1024;
}

static int ShowsFace(Display* d) {
    XImage* image = XGetImage(d, DefaultRootWindow(d), 1000, 8, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return (pixel & 0xFFFFFF) == 0xD4D0C8;
}

/* Waits for damage events until `until`; counts those that repaint at least half the screen.
 * With `first`, returns at the first frame instead, its time in *first. */
static int CountFrames(Display* d, int damageEvent, double until, int minArea, double* first) {
    const int fd = ConnectionNumber(d);
    int frames = 0;
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != damageEvent + XDamageNotify) continue;
            const XDamageNotifyEvent* n = (const XDamageNotifyEvent*)&e;
            if (first && *first < 0 && ShowsFace(d)) *first = Now();
            if ((int)n->area.width * (int)n->area.height < minArea) continue;
            ++frames;
        }
        if (first && *first >= 0) return frames;
        const double left = until - Now();
        if (left <= 0) return frames;
        fd_set in;
        FD_ZERO(&in);
        FD_SET(fd, &in);
        struct timeval tv = {(long)left, (long)((left - (long)left) * 1e6)};
        select(fd + 1, &in, NULL, NULL, &tv);
    }
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: %s WARMUP_S MEASURE_S PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const double warmup = atof(argv[1]), measure = atof(argv[2]);
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "window_watch: no X display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(d, &damageEvent, &damageError)) {
        fprintf(stderr, "window_watch: the X server has no damage extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(d);
    const int minArea = DisplayWidth(d, DefaultScreen(d)) * DisplayHeight(d, DefaultScreen(d)) / 2;
    XDamageCreate(d, root, XDamageReportRawRectangles);
    XSync(d, False);

    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        perror("window_watch: exec");
        _exit(127);
    }
    double first = -1;
    CountFrames(d, damageEvent, start + 30, minArea, &first);
    int status = 0;
    if (first < 0 || waitpid(pid, &status, WNOHANG) != 0) {
        fprintf(stderr, "window_watch: %s showed no frame\n", argv[3]);
        kill(pid, SIGKILL);
        return 1;
    }
    CountFrames(d, damageEvent, first + warmup, minArea, NULL);
    const double cpu0 = CpuSeconds(pid), t0 = Now();
    const int frames = CountFrames(d, damageEvent, t0 + measure, minArea, NULL);
    const double t1 = Now(), cpu1 = CpuSeconds(pid), rss = RssMegabytes(pid);
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    printf("first_frame_ms=%.0f fps=%.1f cpu=%.3f cpu_ms_per_frame=%.2f rss_mb=%.1f\n",
           (first - start) * 1000, frames / (t1 - t0), (cpu1 - cpu0) / (t1 - t0),
           frames ? (cpu1 - cpu0) * 1000 / frames : 0.0, rss);
    return 0;
}
