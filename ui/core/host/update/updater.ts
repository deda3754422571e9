import { Channel } from "../channel";
import type { HostInternals } from "../internals";

/** Progress of a download, as the host reports it on the operation's channel. */
export type DownloadEvent =
  | { event: "Started"; data?: { contentLength?: number | null } }
  | { event: "Progress"; data?: { chunkLength?: number | null } }
  | { event: "Finished"; data?: unknown };

/** What "plugin:updater|check" answers when a newer version is published. */
export interface UpdateRecord {
  rid: number;
  currentVersion: string;
  version: string;
  date?: string | null;
  body?: string | null;
  rawJson?: unknown;
}

function isUpdateRecord(value: unknown): value is UpdateRecord {
  if (value === null || typeof value !== "object") return false;
  const record = value as Partial<UpdateRecord>;
  return typeof record.rid === "number" && typeof record.version === "string";
}

/** A pending update: a host-side resource addressed by its `rid`. */
export class PendingUpdate {
  constructor(
    private readonly internals: HostInternals,
    readonly record: UpdateRecord,
  ) {}

  get version(): string {
    return this.record.version;
  }

  /** Downloads, verifies and installs; progress arrives on `onEvent` in order. */
  async downloadAndInstall(onEvent: (event: DownloadEvent) => void): Promise<void> {
    const channel = new Channel<DownloadEvent>(this.internals, onEvent);
    try {
      await this.internals.invoke("plugin:updater|download_and_install", { onEvent: channel, rid: this.record.rid });
    } catch (error) {
      // A failed download may never send the end marker.
      channel.close();
      throw error;
    }
  }

  /** Releases the host-side resource. */
  async close(): Promise<void> {
    await this.internals.invoke("plugin:resources|close", { rid: this.record.rid });
  }
}

/** Asks the host whether a newer version is published: null when there is none. */
export async function checkForUpdate(internals: HostInternals): Promise<PendingUpdate | null> {
  const answer = await internals.invoke("plugin:updater|check", {});
  if (answer === null || answer === undefined) return null;
  if (!isUpdateRecord(answer)) throw new Error("the host answered the update check with an unexpected record");
  return new PendingUpdate(internals, answer);
}

/** Restarts the program; in practice the promise never settles. */
export async function restartProgram(internals: HostInternals): Promise<void> {
  await internals.invoke("plugin:process|restart");
}
