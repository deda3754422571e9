// Schema pieces shared by every family, so a pattern is written once.
import Type from "typebox";

/** "#RRGGBB". */
export const Colour = Type.String({ pattern: "^#[0-9a-fA-F]{6}$", maxLength: 7, message: "A cor deve estar no formato #RRGGBB." });

/** Raster images only: an SVG could carry script if someone opened the address directly. */
export const IMAGE_DATA_PATTERN = "^data:image/(png|jpeg|webp|gif);base64,[A-Za-z0-9+/=]+$";

export const WebAddress = Type.String({ pattern: "^https?://\\S+$", maxLength: 500, message: "O endereço deve começar com http:// ou https://." });

/** A value or an explicit null (which clears it). */
export const Nullable = <T extends Type.TSchema>(schema: T) => Type.Union([schema, Type.Null()]);

/** A value, or null or "" (both clear it). */
export const Clearable = <T extends Type.TSchema>(schema: T) => Type.Union([schema, Type.Literal(""), Type.Null()]);

/** A route's id parameter: any non-empty text, looked up as it is. */
export const Id = Type.String({ minLength: 1, maxLength: 200 });

export const WorkspaceParams = Type.Object({ id: Id });

/** The answer `{ ok: true }` of operations that return nothing else. */
export const OK = { ok: true } as const;
