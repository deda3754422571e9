import { brandAvatarText, brandColour, personAvatarText } from "../shell/avatarColour";
import { imageAddress } from "./imageAddress";

interface AvatarProps {
  /** The picture's address; one that is not a safe image address shows the initials instead. */
  src?: string | null;
  /** Gives the initials when `initials` is absent (first two characters). */
  name?: string;
  initials?: string;
  /** Side in pixels. */
  size?: number;
  /** People are round, workspaces and logos square with rounded corners. */
  shape?: "round" | "square";
  /** The picture's text alternative; empty by default, as a name is shown beside it. */
  alt?: string;
}

/** A person's or workspace's picture, else its initials on a light violet disc. */
export function Avatar({ src, name, initials, size = 32, shape = "round", alt = "" }: AvatarProps) {
  const address = imageAddress(src);
  const corners = shape === "round" ? "rounded-full" : "rounded-lg";
  const box = { width: size, height: size };
  if (address) return <img src={address} alt={alt} style={box} className={`${corners} shrink-0 object-cover`} />;
  return (
    <span
      aria-hidden="true"
      style={{ ...box, fontSize: Math.max(8, Math.round(size * 0.4)) }}
      className={`${corners} inline-flex shrink-0 items-center justify-center bg-violet-100 font-semibold text-violet-800 dark:bg-violet-900 dark:text-violet-100`}
    >
      {personAvatarText(name, initials)}
    </span>
  );
}

interface BrandAvatarProps {
  name: string;
  src?: string | null;
  colour?: string | null;
  size?: number;
}

/** A brand (client, workspace): the logo, else its first letter in white on a colour of its own. */
export function BrandAvatar({ name, src, colour, size = 34 }: BrandAvatarProps) {
  const address = imageAddress(src);
  const box = { width: size, height: size, fontSize: Math.max(10, Math.round(size * 0.42)) };
  if (address) return <img src={address} alt={name} className="shrink-0 rounded-lg object-cover" style={box} />;
  return (
    <span aria-hidden="true" className="inline-flex shrink-0 items-center justify-center rounded-lg font-semibold text-white" style={{ ...box, backgroundColor: brandColour(name, colour) }}>
      {brandAvatarText(name)}
    </span>
  );
}
