import type { ObjectStore } from "../objectstore/index.ts";

/** Where the bytes of task art live, by object key. */
export interface PictureStore {
  put(key: string, bytes: Uint8Array, mime: string): Promise<void>;
  get(key: string): Promise<Uint8Array | undefined>;
  delete(keys: readonly string[]): Promise<void>;
}

/** The server's store: the configured bucket (or the embedded one started at boot). */
export class ObjectPictureStore implements PictureStore {
  constructor(private readonly store: ObjectStore) {}

  put(key: string, bytes: Uint8Array, mime: string): Promise<void> {
    return this.store.putObject(key, bytes, mime);
  }

  async get(key: string): Promise<Uint8Array | undefined> {
    return this.store.readObject(key);
  }

  delete(keys: readonly string[]): Promise<void> {
    return this.store.deleteObjects(keys);
  }
}

/** For tests and a server started without any bucket: gone when the process ends. */
export class MemoryPictureStore implements PictureStore {
  readonly objects = new Map<string, Uint8Array>();

  async put(key: string, bytes: Uint8Array): Promise<void> {
    this.objects.set(key, bytes);
  }

  async get(key: string): Promise<Uint8Array | undefined> {
    return this.objects.get(key);
  }

  async delete(keys: readonly string[]): Promise<void> {
    for (const key of keys) this.objects.delete(key);
  }
}

/** Content-addressed: the same picture saved twice is one object, and moving it between slots moves no bytes. */
export function pictureKey(workspaceId: string, taskId: string, digest: string): string {
  return `task-art/${encodeURIComponent(workspaceId)}/${encodeURIComponent(taskId)}/${digest}`;
}
