import { Readable } from "node:stream";
import { DeleteObjectCommand, GetObjectCommand, HeadObjectCommand, PutObjectCommand, S3Client, S3ServiceException } from "@aws-sdk/client-s3";
import { getSignedUrl } from "@aws-sdk/s3-request-presigner";
import { keyBelongsTo, makeObjectKey } from "./keys.ts";
import { checkSettings, type ObjectStoreSettings } from "./settings.ts";

/** What the web UI needs to send one file straight to the bucket. */
export interface PresignedUpload {
  uploadUrl: string;
  method: "PUT";
  headers: Record<string, string>;
  publicUrl: string;
  key: string;
}

export interface StoredObject {
  body: Readable;
  contentType: string;
  contentLength: number | undefined;
}

export const MAX_EXPIRY_MINUTES = 60;
export const UPLOAD_EXPIRY_MINUTES = 15;
export const DOWNLOAD_EXPIRY_MINUTES = 10;
// S3's limit for one PUT.
export const MAX_SINGLE_UPLOAD_BYTES = 5 * 1024 ** 3;
const FALLBACK_TYPE = "application/octet-stream";
// type/subtype with optional parameters; anything else could smuggle text into a signed header.
const MEDIA_TYPE = /^[A-Za-z0-9][\w!#$&^.+-]{0,126}\/[A-Za-z0-9][\w!#$&^.+-]{0,126}(\s*;\s*[\w!#$&^.+-]+=("[^"\r\n]*"|[\w!#$&^.+-]+))*$/;

/** The content type to sign: the client's when it is a well-formed media type, else "application/octet-stream". */
export function safeContentType(contentType: string | undefined): string {
  const value = (contentType ?? "").trim();
  return value.length <= 200 && MEDIA_TYPE.test(value) ? value : FALLBACK_TYPE;
}

function checkMinutes(minutes: number): number {
  if (!Number.isInteger(minutes) || minutes < 1 || minutes > MAX_EXPIRY_MINUTES) {
    throw new Error(`object store: expiry must be 1 to ${MAX_EXPIRY_MINUTES} minutes`);
  }
  return minutes;
}

/**
 * One bucket behind the AWS SDK: presigned PUT and GET for browsers, and the
 * server's own reads, writes and deletions.
 */
export class ObjectStore {
  readonly settings: ObjectStoreSettings;
  private readonly client: S3Client;

  constructor(settings: ObjectStoreSettings) {
    this.settings = checkSettings(settings);
    this.client = new S3Client({
      endpoint: settings.endpoint,
      region: settings.region,
      forcePathStyle: settings.forcePathStyle,
      credentials: { accessKeyId: settings.accessKeyId, secretAccessKey: settings.secretAccessKey },
      // Checksums only where S3 demands them: presigned addresses then carry no
      // checksum a browser cannot reproduce, and compatible stores without
      // the newer checksum headers keep working.
      requestChecksumCalculation: "WHEN_REQUIRED",
      responseChecksumValidation: "WHEN_REQUIRED",
    });
  }

  /** The public address of a key, or "" when the bucket has none. */
  publicUrl(key: string): string {
    const base = this.settings.publicBaseUrl.replace(/\/+$/, "");
    return base ? `${base}/${key.split("/").map(encodeURIComponent).join("/")}` : "";
  }

  /**
   * A presigned PUT for exactly this content type and size: both are signed
   * headers, so the store refuses a different type or length.
   */
  async presignPut(key: string, options: { contentType?: string; sizeBytes: number; expiresInMinutes: number }): Promise<PresignedUpload> {
    const { sizeBytes } = options;
    if (!Number.isSafeInteger(sizeBytes) || sizeBytes < 0 || sizeBytes > MAX_SINGLE_UPLOAD_BYTES) {
      throw new Error("object store: invalid file size");
    }
    const contentType = safeContentType(options.contentType);
    const command = new PutObjectCommand({ Bucket: this.settings.bucket, Key: key, ContentType: contentType, ContentLength: sizeBytes });
    const uploadUrl = await getSignedUrl(this.client, command, {
      expiresIn: checkMinutes(options.expiresInMinutes) * 60,
      // The presigner leaves the content type unsigned by default; binding it
      // (and the length) keeps the address from carrying another file.
      signableHeaders: new Set(["content-type", "content-length"]),
    });
    return { uploadUrl, method: "PUT", headers: { "Content-Type": contentType }, publicUrl: this.publicUrl(key), key };
  }

  /**
   * The presign answer for a new file of the workspace: the key is made here
   * from the workspace, a random id and the cleaned name (the client's name is never a path).
   */
  presignUploadFor(workspaceId: string, file: { filename: string; contentType?: string; sizeBytes: number }): Promise<PresignedUpload> {
    const key = makeObjectKey(workspaceId, file.filename);
    return this.presignPut(key, { contentType: file.contentType, sizeBytes: file.sizeBytes, expiresInMinutes: UPLOAD_EXPIRY_MINUTES });
  }

  /** A presigned GET for a key of this workspace; undefined for any other key (the caller answers 403). */
  async presignGetFor(workspaceId: string, key: string, downloadName?: string): Promise<string | undefined> {
    if (!keyBelongsTo(key, workspaceId)) return undefined;
    return this.presignGet(key, { expiresInMinutes: DOWNLOAD_EXPIRY_MINUTES, downloadName });
  }

  /** A presigned GET; `downloadName` makes the store answer it as an attachment under that name. */
  presignGet(key: string, options: { expiresInMinutes: number; downloadName?: string }): Promise<string> {
    const disposition = options.downloadName === undefined ? undefined : attachment(options.downloadName);
    const command = new GetObjectCommand({ Bucket: this.settings.bucket, Key: key, ResponseContentDisposition: disposition });
    return getSignedUrl(this.client, command, { expiresIn: checkMinutes(options.expiresInMinutes) * 60 });
  }

  /** Writes an object from the server itself (task art and other server-made files). */
  async putObject(key: string, body: Uint8Array, contentType: string): Promise<void> {
    await this.client.send(new PutObjectCommand({ Bucket: this.settings.bucket, Key: key, Body: body, ContentType: safeContentType(contentType) }));
  }

  /** The object's bytes as a stream, or undefined when there is no such key. */
  async getObject(key: string): Promise<StoredObject | undefined> {
    try {
      const answer = await this.client.send(new GetObjectCommand({ Bucket: this.settings.bucket, Key: key }));
      if (!(answer.Body instanceof Readable)) throw new Error("object store: unexpected body type");
      return { body: answer.Body, contentType: answer.ContentType ?? FALLBACK_TYPE, contentLength: answer.ContentLength };
    } catch (error) {
      if (error instanceof S3ServiceException && (error.name === "NoSuchKey" || error.$metadata.httpStatusCode === 404)) return undefined;
      throw error;
    }
  }

  /** The object's size and type without its bytes, or undefined when there is no such key. */
  async statObject(key: string): Promise<{ size: number; contentType: string } | undefined> {
    try {
      const answer = await this.client.send(new HeadObjectCommand({ Bucket: this.settings.bucket, Key: key }));
      return { size: answer.ContentLength ?? 0, contentType: answer.ContentType ?? FALLBACK_TYPE };
    } catch (error) {
      if (error instanceof S3ServiceException && (error.name === "NotFound" || error.name === "NoSuchKey" || error.$metadata.httpStatusCode === 404)) return undefined;
      throw error;
    }
  }

  /** The object's bytes in memory, or undefined when there is no such key. */
  async readObject(key: string): Promise<Buffer | undefined> {
    const object = await this.getObject(key);
    if (!object) return undefined;
    const chunks: Buffer[] = [];
    for await (const chunk of object.body) chunks.push(Buffer.from(chunk as Uint8Array));
    return Buffer.concat(chunks);
  }

  /** Deletes the objects for good, one request each (works on every compatible store); a missing key is no error. */
  async deleteObjects(keys: readonly string[]): Promise<void> {
    for (const key of keys) {
      await this.client.send(new DeleteObjectCommand({ Bucket: this.settings.bucket, Key: key }));
    }
  }

  close(): void {
    this.client.destroy();
  }
}

// RFC 6266: an ASCII fallback name plus the exact name in UTF-8.
function attachment(name: string): string {
  const ascii = name.normalize("NFKD").replace(/[^\x20-\x7e]/g, "").replace(/["\\]/g, "") || "arquivo";
  return `attachment; filename="${ascii}"; filename*=UTF-8''${encodeURIComponent(name)}`;
}
