import { useCallback, useEffect, useRef, useState } from "react";
import { autostart } from "../autostart";
import type { Unlisten } from "../events";
import type { HostInternals } from "../internals";
import type { HostWindow } from "../window";

/**
 * Whether the window is maximized: read on mount and again on every "host://resize".
 * Answers can arrive out of order, so only the latest read counts.
 */
export function useMaximized(win: HostWindow): boolean {
  const [maximized, setMaximized] = useState(false);

  useEffect(() => {
    let active = true;
    let latestRead = 0;
    let unlisten: Unlisten | undefined;
    const read = () => {
      const thisRead = ++latestRead;
      win.isMaximized().then(
        (value) => {
          if (active && thisRead === latestRead) setMaximized(value);
        },
        () => undefined,
      );
    };

    read();
    win.onResized(read).then(
      (stop) => {
        // Unmounted before the host answered: remove the listener at once.
        if (active) unlisten = stop;
        else stop().catch(() => undefined);
      },
      () => undefined,
    );
    return () => {
      active = false;
      unlisten?.().catch(() => undefined);
    };
  }, [win]);

  return maximized;
}

/** The start-at-login mark and its switch; host errors leave the mark as it was. */
export function useAutostart(internals: HostInternals): { enabled: boolean; toggle: () => void } {
  const [enabled, setEnabled] = useState(false);
  const enabledRef = useRef(false);
  const busy = useRef(false);

  const show = useCallback((value: boolean) => {
    enabledRef.current = value;
    setEnabled(value);
  }, []);

  useEffect(() => {
    let active = true;
    autostart.isEnabled(internals).then(
      (value) => {
        if (active) show(value);
      },
      () => undefined,
    );
    return () => {
      active = false;
    };
  }, [internals, show]);

  const toggle = useCallback(() => {
    // One switch at a time: a second press before the host answers would race the first.
    if (busy.current) return;
    busy.current = true;
    const wasEnabled = enabledRef.current;
    (wasEnabled ? autostart.disable(internals) : autostart.enable(internals))
      .then(
        () => show(!wasEnabled),
        () => undefined,
      )
      .finally(() => {
        busy.current = false;
      });
  }, [internals, show]);

  return { enabled, toggle };
}
